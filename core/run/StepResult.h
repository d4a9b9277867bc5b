#pragma once

namespace quor {

// What a step of the pass (or an activity it hands over to) tells the cycle.
enum class StepResult {
    GoOn, // the pass continues with the following step
    NextPass, // the pass ends; the next pass starts from the top
    EndOfRun, // the run ends
};

} // namespace quor
