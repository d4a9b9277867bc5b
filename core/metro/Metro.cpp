/*
 * Ties the metro's parts together: registers its two steps and rolls the chance of a metro trip.
 */
#include "metro/Metro.h"

#include "metro/MetroPage.h"
#include "platform/Rng.h"
#include "settings/Settings.h"

namespace quor {

Metro::Metro(MetroParts parts)
    : m_parts(parts)
    , m_equipment(parts)
    , m_rats(parts)
    , m_search(parts, m_rats)
{ }

void Metro::addTo(PassLadder &ladder)
{
    ladder.add(4, QStringLiteral("metro page"), [this] { return metroPage(); });
    ladder.add(8, QStringLiteral("metro equipment"), [this] { return BuyMetroEquipment(); });
}

StepResult Metro::metroPage()
{
    if (!m_parts.pageHas(MetroPage::AnyTitle))
        return StepResult::GoOn;
    return WaitOreSearchEnd();
}

bool Metro::MetroChanceRoll()
{
    // GoToMineProcent is a step, not a percentage: 0 gives 10 in 100, 4 gives 50, and from 9 on
    // the roll hits every time.
    return m_parts.rng.uniform(1, 100) <= (m_parts.settings.GoToMineProcent + 1) * 10;
}

} // namespace quor
