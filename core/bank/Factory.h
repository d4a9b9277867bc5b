#pragma once

#include "cycle/PassLadder.h"
#include "context/BotContext.h"

#include <QString>

namespace quor {

class Rng;
class Timers;

// The factory's nano-workshop (step 16 of the pass): when `Petriki` is on and the ore and
// the money exceed the workshop's own needs (5 ore, 500 coins) by the user's reserves, it
// goes to the factory, starts the ore processing when the page offers it, and then rests
// for an hour on PetrikiTimer, whether or not the processing could be started. Every
// start allows a visit at once.
class Factory {
public:
    static inline const QString TimerName = QStringLiteral("PetrikiTimer");
    static constexpr int RestMs = 3600000;
    static constexpr int OreNeeded = 5;
    static constexpr int MoneyNeeded = 500;

    explicit Factory(BotContext &ctx);

    // What every start resets: a visit is allowed, the timer is off.
    void resetForRun();
    StepResult step();

    // The ore and the money allow the processing and keep both reserves.
    static bool hasSurplus(qint64 ore, qint64 money, qint64 oreReserve, qint64 moneyReserve);

    bool FactoryAllowed = false;

private:
    BotContext &m_ctx;
    Rng &m_rng;
    Timers &m_timers;
};

} // namespace quor
