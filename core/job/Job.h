#pragma once

#include "context/BotContext.h"
#include "cycle/PassLadder.h"

#include <functional>

namespace quor {

class CharacterReader;
class ElementActions;
class FightWaits;
class Operator;
class PageDriver;
class Rng;
class RunControl;
struct BotState;
struct Settings;

// The fast-food job and the injuries. Two steps of the pass: the injury (slot 11: the
// honey treatment, or the metro or a shift) and the job when money runs short (slot 15).
// A shift is started, waited for to its end and followed by a pause; the shift lives in
// the game, so the alley steps resume the wait when the game says the character works.
class Job {
public:
    using Activity = std::function<StepResult()>;
    // `waits`: the fights' random pause after a shift; `goToMetro`: the metro's entry
    // (empty: as if the metro were switched off).
    Job(BotContext &ctx, FightWaits &waits, const Activity &goToMetro);

    void addTo(PassLadder &ladder);

    // Slot 11: ">Травма</H2>" on the character page.
    StepResult InjuryCheck();
    // Slot 15: WorkInShayrb on, the money below GoldForWorkShayrb, level 2 or more.
    StepResult JobStep();
    // The square, the restaurant, the shift's length, the form; then the wait.
    StepResult StartShift();
    // Polls every 2 s until the title's countdown reads "[00:00:00] ШаурБургерс".
    StepResult WaitShiftEnd();

private:
    bool clickAndGoOn(const std::function<void()> &click);

    BotContext &m_ctx;
    FightWaits &m_waits;
    const Activity &m_goToMetro;
};

} // namespace quor
