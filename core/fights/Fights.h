#pragma once

#include "fights/AlleySearch.h"
#include "fights/BlackListStep.h"
#include "fights/FightGate.h"
#include "fights/FightHandovers.h"
#include "fights/FightOutcome.h"
#include "fights/FightFlow.h"
#include "fights/FightWaits.h"
#include "fights/TargetLists.h"

namespace quor {

class ControlValues;
class DateTimeText;
class PassLadder;
class SettingsSaver;

// The street fights: the gate, the hunting club's hand-over, the black-list target, the
// alley search and the fight outcome, with the waits they share. Two steps of the pass:
// the police page at the start of a pass (slot 5: the jail wait) and the alleys (slot 23).
class Fights {
public:
    // Where the target lists live: the notebook's control values (an edit by the bot
    // marks the settings as changed), the date format of their stamps, the save.
    struct Lists {
        ControlValues &controls;
        const DateTimeText &dates;
        SettingsSaver &saver;
    };

    Fights(BotContext &ctx, Lists lists);

    void addTo(PassLadder &ladder);

    // Slot 5: the character page is the police page → WaitForRelease.
    StepResult policePage();
    // Slot 23: EnterAlleys, the gate, the fight flow; back to the gate when the flow says.
    StepResult EnterAlleys();

    FightHandovers &handovers() { return m_handovers; }
    TargetLists &lists() { return m_lists; }
    FightWaits &waits() { return m_waits; }
    FightGate &gate() { return m_gate; }
    AlleySearch &search() { return m_search; }
    FightOutcome &outcome() { return m_outcome; }

private:
    FightFlow fightFlow();

    BotContext &m_ctx;
    FightHandovers m_handovers;
    TargetLists m_lists;
    FightWaits m_waits;
    FightGate m_gate;
    FightOutcome m_outcome;
    AlleySearch m_search;
    BlackListStep m_blackList;
};

} // namespace quor
