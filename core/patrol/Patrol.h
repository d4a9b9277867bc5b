#pragma once

#include "context/BotContext.h"
#include "cycle/PassLadder.h"

#include <QString>

#include <functional>

namespace quor {

class ControlValues;
class ElementActions;
class FightWaits;
class Operator;
class PageDriver;
class Rng;
class RunControl;
class Statistics;
struct BotState;
struct Settings;

// The patrol: started from the alley page when the fights hand over to it, or resumed
// when the alley page shows one running; robs the caravan the street magician points
// to; waits until the patrol has run out, reports it and pauses. The patrol lives in the
// game: nothing is kept between passes.
class Patrol {
public:
    using Activity = std::function<StepResult()>;
    // `controls`: the notebook's district choice ("PatrolRegion"), read when a patrol
    // starts; `waits`: the wait for the next attack and the random pause; `goToMetro`:
    // the metro's entry (empty: as if the metro were switched off).
    Patrol(BotContext &ctx, const ControlValues &controls, FightWaits &waits,
        const Activity &goToMetro);

    // After a fight: hits when 1 ... 100 draws at most (DozorProcent + 1) × 10.
    bool PatrolChanceRoll();
    // On the alley page that offers a patrol: district, length, the form; then the
    // wait, or (no money for the whistle) the metro or the wait for the next attack.
    StepResult StartPatrol();
    // The magician's caravan, or the wait for the patrol's end.
    StepResult ResumePatrol();
    StepResult WaitPatrolEnd();

private:
    void chooseDistrict();
    StepResult robCaravan();
    StepResult finished();

    BotContext &m_ctx;
    const ControlValues &m_controls;
    FightWaits &m_waits;
    const Activity &m_goToMetro;
};

} // namespace quor
