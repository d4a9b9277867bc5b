#pragma once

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
    struct Parts {
        ElementActions &actions;
        PageDriver &page;
        RunControl &run;
        Operator &op;
        Rng &rng;
        const Settings &settings;
        BotState &state;
        Statistics &statistics;
        // The notebook's district choice ("PatrolRegion"), read when a patrol starts.
        const ControlValues &controls;
        // The wait for the next attack and the random pause.
        FightWaits &waits;
        // The metro's entry; empty: as if the metro were switched off.
        const Activity &goToMetro;
    };

    explicit Patrol(Parts parts);

    // After a fight: hits when 1 ... 100 draws at most (DozorProcent + 1) × 10.
    bool PatrolChanceRoll();
    // On the alley page that offers a patrol: district, length, the form; then the
    // wait, or (no money for the whistle) the metro or the wait for the next attack.
    StepResult StartPatrol();
    // The magician's caravan, or the wait for the patrol's end.
    StepResult ResumePatrol();
    StepResult WaitPatrolEnd();

private:
    bool stopped() const;
    bool pageHas(const QString &marker) const;
    void chooseDistrict();
    StepResult robCaravan();
    StepResult finished();

    Parts m_parts;
};

} // namespace quor
