#pragma once

#include "run/StepResult.h"

namespace quor {

// Where a step of the fight flow leads: the next pass, the end of the run, or back to
// the gate's alley checks within the same pass.
enum class FightFlow { NextPass, EndOfRun, BackToAlleyChecks };

inline StepResult toStepResult(FightFlow flow)
{
    return flow == FightFlow::EndOfRun ? StepResult::EndOfRun : StepResult::NextPass;
}

inline FightFlow toFlow(StepResult result)
{
    return result == StepResult::EndOfRun ? FightFlow::EndOfRun : FightFlow::NextPass;
}

} // namespace quor
