/*
 * Sends the character to the factory when ore and money allow it, and spaces the visits through
 * FactoryAllowed and a timer. The flag starts false, so resetForRun has to run before step can do
 * anything. A completed visit clears the flag and starts the timer, whose handler sets the flag
 * again. A visit broken off by Stop returns earlier and leaves the flag set.
 */
#include "bank/Factory.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "platform/Rng.h"
#include "platform/Timers.h"
#include "reading/CharacterReader.h"
#include "settings/Settings.h"

namespace quor {

Factory::Factory(CareParts parts, Rng &rng, Timers &timers)
    : m_parts(parts)
    , m_rng(rng)
    , m_timers(timers)
{
    // Switching the timer off in its own handler makes it fire once per visit.
    m_timers.setHandler(TimerName, [this] {
        FactoryAllowed = true;
        m_timers.setEnabled(TimerName, false);
    });
    m_timers.setInterval(TimerName, RestMs);
    m_timers.setEnabled(TimerName, false);
}

void Factory::resetForRun()
{
    FactoryAllowed = true;
    m_timers.setEnabled(TimerName, false);
}

bool Factory::hasSurplus(qint64 ore, qint64 money, qint64 oreReserve, qint64 moneyReserve)
{
    // The reserves apply to what is left: with a reserve of 10 ore, 15 is enough and 14 is not.
    // The first two tests still hold the minimum if a reserve is negative.
    return ore >= OreNeeded && money >= MoneyNeeded && ore - OreNeeded >= oreReserve
        && money - MoneyNeeded >= moneyReserve;
}

StepResult Factory::step()
{
    const Settings &settings = m_parts.settings;
    m_parts.reader.GetGold();
    m_parts.reader.GetCrystals();
    const Character &character = m_parts.state.character;
    if (!settings.Petriki || !FactoryAllowed
        || !hasSurplus(character.Ore, character.Gold, settings.PetrikiRyg, settings.PetrikiGold))
        return StepResult::GoOn;

    m_parts.post(QStringLiteral("Идем на завод"));
    m_parts.actions.ClickOnLink(QStringLiteral("square"));
    if (m_parts.stopped())
        return StepResult::EndOfRun;
    m_parts.actions.ClickOnLinkHREF(QStringLiteral("factory"));
    if (m_parts.stopped())
        return StepResult::EndOfRun;

    if (m_parts.pageHas(QStringLiteral(">Начать переработку — <"))) {
        m_parts.post(QStringLiteral("Запускаем процесс переработки руды"));
        m_parts.actions.SubmitForm(QStringLiteral("/factory/start-petriks/"));
        m_parts.page.Delay(m_rng.uniform(1, 3));
    }
    // The hour's rest is taken whether or not the processing could be started.
    m_parts.page.GetHTMLCode();
    m_timers.setEnabled(TimerName, true);
    FactoryAllowed = false;
    return StepResult::NextPass;
}

} // namespace quor
