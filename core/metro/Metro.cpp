/*
 * Joins the equipment purchase, the rat hunt and the ore search, and registers the metro's two
 * steps with the pass ladder.
 */
#include "metro/Metro.h"

#include "cycle/PassLadder.h"

#include "metro/MetroPage.h"
#include "platform/Rng.h"
#include "settings/Settings.h"

namespace quor {

Metro::Metro(BotContext &ctx, FightWaits &waits)
    : m_ctx(ctx)
    , m_equipment(ctx)
    , m_rats(ctx)
    , m_search(ctx, waits, m_rats)
{ }

void Metro::addTo(PassLadder &ladder)
{
    ladder.add(
        4, QStringLiteral("metro page"), [this] { return metroPage(); }, QStringLiteral("Метро"));
    ladder.add(
        8, QStringLiteral("metro equipment"), [this] { return BuyMetroEquipment(); },
        QStringLiteral("Снаряжение для метро"));
}

StepResult Metro::metroPage()
{
    if (!m_ctx.pageHas(MetroPage::AnyTitle))
        return StepResult::GoOn;
    return WaitOreSearchEnd();
}

// A GoToMineProcent of 2 gives (2 + 1) × 10 = 30, so draws 1 to 30 hit; from 9 upwards every draw
// does.
bool Metro::MetroChanceRoll()
{
    return m_ctx.rng.uniform(1, 100) <= (m_ctx.settings.GoToMineProcent + 1) * 10;
}

} // namespace quor
