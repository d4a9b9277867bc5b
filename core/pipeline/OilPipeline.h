#pragma once

#include "cycle/PassLadder.h"
#include "context/BotContext.h"

#include <QtGlobal>

namespace quor {

// The oil pipeline on Tverskaya street: once a pass, right before the alleys (slot 22),
// the bot fights the next bribe-taker there, until it has passed the valves the user
// asked for (OilPipeLineValve) or lost OilPipeLineDefeats fights in a row. Whatever
// happens there, the pass goes on into the alleys, except after the captcha, which ends
// the run as in the alleys.
//
// Both counters live for the program's run: neither Start nor Stop resets them, so once
// a limit is reached the pipeline is not visited again until the option is raised.
class OilPipeline {
public:
    static constexpr int LevelForPipeline = 10;

    explicit OilPipeline(BotContext &ctx);

    void addTo(PassLadder &ladder);

    // Slot 22: GoOn in every case, unless Stop was pressed or the captcha came (EndOfRun).
    StepResult OilPipelineStep();
    // Whether the step runs now: the option, both counters below their limits, the level.
    bool due() const;

    quint8 ValvesPassed = 0; // as last read from the pipeline's page
    quint8 PipelineDefeatsInRow = 0; // lost pipeline fights since the last win

private:
    bool clickAndGoOn(const QString &link);
    void fight();

    BotContext &m_ctx;
};

} // namespace quor
