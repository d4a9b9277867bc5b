#pragma once

#include "context/BotContext.h"
#include "fights/FightFlow.h"

namespace quor {

// The waits the fights share: for the next chance to attack after the rest period, for
// release from the police, and the optional random extra pause (also taken after a
// patrol, metro work and a shift). Each ends on its page condition, on Stop, or past
// its ceiling (Waits), when it is given up.
class FightWaits {
public:
    explicit FightWaits(BotContext &ctx);

    // Polls every 2 s until the rest countdown has run out (in the page title, or as
    // "00:00:00" less than 120 characters after "Отдохните после драки:") or the alley
    // page shows no rest at all (it ran out while the bot was elsewhere), pauses
    // DelayForNextAttack ... DelayForNextAttackTo seconds and the random pause.
    StepResult WaitForNextAttack();
    // Polls every 2 s until the jail countdown in the title has run out, or the police
    // page shows no countdown, or the page is no police page.
    StepResult WaitForRelease();
    // With RandomDelay on and its chance hit: RandomDelayFrom ... RandomDelayTo − 1
    // minutes. False when Stop ended it.
    bool RandomPause();

private:
    BotContext &m_ctx;
};

// The rest countdown on the alleys' page has run out: "00:00:00" starts less than 120
// characters after "Отдохните после драки:".
bool RestTimerRunOut(const QString &pageText);
// The alleys' page without the rest: the rest ran out before the page was loaded.
bool RestOver(const QString &pageText);

} // namespace quor
