/*
 * Spends surplus ore and money on a factory visit, then holds back further visits until a timer
 * fires. FactoryAllowed and the timer work as a pair: a visit clears the flag and starts the
 * timer, and the timer's handler sets the flag again. A run reset restores the same state without
 * waiting.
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

Factory::Factory(BotContext &ctx)
    : m_ctx(ctx)
    , m_rng(ctx.rng)
    , m_timers(ctx.timers)
{
    m_timers.setHandler(TimerName, [this] {
        FactoryAllowed = true;
        // The handler switches its own timer off, so one visit leads to one release.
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
    // With reserves of 10 ore and 1000 coins, a visit takes at least 15 ore and 1500 coins. The
    // first two tests still matter when a reserve is negative.
    return ore >= OreNeeded && money >= MoneyNeeded && ore - OreNeeded >= oreReserve
        && money - MoneyNeeded >= moneyReserve;
}

StepResult Factory::step()
{
    const Settings &settings = m_ctx.settings;
    m_ctx.reader.GetGold();
    m_ctx.reader.GetCrystals();
    const Character &character = m_ctx.state.character;
    // The flag starts out false, so no visit happens before resetForRun or the timer has set it.
    if (!settings.Petriki || !FactoryAllowed
        || !hasSurplus(character.Ore, character.Gold, settings.PetrikiRyg, settings.PetrikiGold))
        return StepResult::GoOn;

    m_ctx.post(QStringLiteral("Идем на завод"));
    m_ctx.actions.ClickOnLink(QStringLiteral("square"));
    // Leaving here keeps FactoryAllowed true, so a stopped walk does not cost the rest period.
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    m_ctx.actions.ClickOnLinkHREF(QStringLiteral("factory"));
    if (m_ctx.stopped())
        return StepResult::EndOfRun;

    if (m_ctx.pageHas(QStringLiteral(">Начать переработку — <"))) {
        m_ctx.post(QStringLiteral("Запускаем процесс переработки руды"));
        m_ctx.actions.SubmitForm(QStringLiteral("/factory/start-petriks/"));
        m_ctx.page.Delay(m_rng.uniform(1, 3));
    }
    // The hour's rest is taken whether or not the processing could be started.
    m_ctx.page.GetHTMLCode();
    m_timers.setEnabled(TimerName, true);
    FactoryAllowed = false;
    return StepResult::NextPass;
}

} // namespace quor
