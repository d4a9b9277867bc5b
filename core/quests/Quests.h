#pragma once

#include "cycle/PassLadder.h"
#include "context/BotContext.h"

#include <QString>

namespace quor {

// The game's quests and the wheel of Кубович. Two steps of the pass: the free spin
// (slot 7: once per program run, when the page links to Кубович) and the quest step
// (slot 12: quest steps while the tonus lasts, the tonus restored for ore at most once
// per program run). Their state lives for the program run; no start resets it.
class Quests {
public:
    // At most this many quest steps per visit.
    static constexpr int MaxStepsPerVisit = 10;
    // A tonus below this after a step calls for the restore.
    static constexpr int LowTonus = 5;
    // The restore's price in ore, also the ore it needs on hand.
    static constexpr int RestoreOre = 10;
    // The needed tonus when the quest panel gives no number.
    static constexpr int UnreadableNeed = 10000;

    explicit Quests(BotContext &ctx);

    void addTo(PassLadder &ladder);

    // Slot 7: PlayWithKubovich on, the visit not made yet, a link to Кубович on the
    // page → the visit, the free spin when there is one → next pass.
    StepResult FreeSpinStep();
    // Slot 12: reads the tonus; Quests on and the tonus at least QuestNeededTonus → the
    // quest panel and its steps → next pass; otherwise goes on.
    StepResult QuestStep();

    // The text the quest panel gives for the tonus the next step needs: after
    // ">Что даст?<", what follows the first '>' that comes right after "onus", up to
    // the next '<'.
    static QString NeededTonusText(const QString &pageText);

    int QuestNeededTonus = 0;
    int QuestStepCount = 0;
    bool TonusRestoreAllowed = true;
    bool KubovichAllowed = true;

private:
    // The steps on the quest panel, from the panel just opened.
    StepResult questLoop();
    // After a step that left the tonus low: the restore when it may and can be made.
    // NextPass after a restore, EndOfRun when stopped, GoOn otherwise.
    StepResult restoreTonus();

    BotContext &m_ctx;
};

} // namespace quor
