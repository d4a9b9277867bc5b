#pragma once

#include "context/BotContext.h"
#include "fights/FightFlow.h"

namespace quor {

class TargetLists;
struct FightHandovers;

class FightWaits;

// The fight result page as read: who won, the money (with a minus sign after a loss),
// the experience and the ore, as shown and as numbers.
struct FightResult {
    QString Winner;
    bool Won = false;
    QString MoneyText;
    int Money = 0;
    QString ExperienceText = QStringLiteral("0");
    QString OreText = QStringLiteral("0");
    int Ore = 0;

    // The report for the popup: "Атака завершена", an empty line and three lines of loot
    // (experience and ore as 0 after a loss), separated by "\r".
    QString Summary() const;

    // Reads the result page; the character's own nick decides Won.
    static FightResult read(const QString &pageText, const QString &ownNick);
};

// After an attack's result page: the list rules, the statistics, the history line and
// the finish action, then back to the alleys and what comes next — release from the
// police, ability training, a patrol or the metro by chance, or the wait for the next
// attack.
class FightOutcome {
public:
    FightOutcome(BotContext &ctx, TargetLists &lists, FightHandovers &handovers, FightWaits &waits);

    // The result page of a fight against `opponent` is the page text. Without the result
    // marker the run ends, without the Stop command.
    StepResult run(const QString &opponent);

private:
    StepResult afterFight();

    BotContext &m_ctx;
    TargetLists &m_lists;
    FightHandovers &m_handovers;
    FightWaits &m_waits;
};

} // namespace quor
