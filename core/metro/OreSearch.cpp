/*
 * Enters the metro and repeats ore searches until one ends the pass. GoToMetro either hands over
 * to the rat hunt or starts a search and goes into WaitOreSearchEnd, which can also be entered
 * directly while a search is running. Each round there waits, pauses, handles a rat if one is
 * shown, and otherwise lets digOrLeave decide. An empty result means opposite things: from
 * waitForTheEnd that the search is over, from digOrLeave that Stop was pressed.
 */
#include "metro/OreSearch.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "context/Waits.h"
#include "fights/FightWaits.h"
#include "metro/MetroPage.h"
#include "metro/RatHunt.h"
#include "metro/SearchWait.h"
#include "platform/NotifyByFlag.h"
#include "platform/Rng.h"
#include "reading/CharacterReader.h"
#include "settings/Settings.h"
#include "stats/Statistics.h"

#include <algorithm>
#include <climits>

namespace quor {

OreSearch::OreSearch(BotContext &ctx, FightWaits &waits, RatHunt &rats)
    : m_ctx(ctx)
    , m_waits(waits)
    , m_rats(rats)
{ }

bool OreSearch::click(const QString &onclick)
{
    m_ctx.actions.ClickOnDiv(onclick);
    return !m_ctx.stopped();
}

void OreSearch::notify(const QString &message) const
{
    NotifyByFlag(m_ctx.op, m_ctx.settings.FlagIfFinishedWorkOnMine, message);
}

StepResult OreSearch::GoToMetro()
{
    m_ctx.actions.ClickOnLink(QStringLiteral("square"));
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    m_ctx.actions.ClickOnLinkHREF(QStringLiteral("metro/"));
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    m_ctx.reader.GetHP();
    const Settings &settings = m_ctx.settings;
    // The minimum itself suffices: at 50, a health of 50 percent hunts and 49 searches for ore.
    if (settings.SearchRat && m_ctx.state.character.HPPercent >= settings.MinPercentForFight)
        return m_rats.run();
    if (!click(QStringLiteral("Work")))
        return StepResult::EndOfRun;
    return WaitOreSearchEnd();
}

std::optional<StepResult> OreSearch::waitForTheEnd()
{
    // A countdown already finished skips the polling, which would begin with a delay and a reload.
    if (m_ctx.pageHas(MetroPage::SearchOver))
        return std::nullopt;
    return waitForSearchEnd(m_ctx, Waits::OreSearch, PollSeconds,
        [this] { return MetroPage::oreSearchOver(m_ctx.pageText()); });
}

std::optional<OreSearch::Next> OreSearch::digOrLeave()
{
    const MetroPage::Reading chance = MetroPage::oreChance(m_ctx.pageText());
    m_ctx.postDeveloper(QStringLiteral("$Вероятность успеха - %1%").arg(chance.text));
    // With a minimum of 60, a chance of 60 digs and 59 does not. An unreadable chance counts as
    // 101, so it digs at any minimum up to 101.
    if (chance.value.value_or(MetroPage::UnreadableChance)
        < m_ctx.settings.MinProcentForDigInMine) {
        // The title is tested before the click, while the page is still that of the finished
        // search.
        if (!m_ctx.pageHas(MetroPage::PlainTitle)) {
            if (!click(QStringLiteral("Work")))
                return std::nullopt;
            return Next::SearchAgain;
        }
        if (!click(QStringLiteral("metroLeave")))
            return std::nullopt;
        notify(QStringLiteral("\r\rСлишком маленькая вероятность"));
        return Next::Done;
    }
    if (!click(QStringLiteral("Dig")))
        return std::nullopt;
    // Counts the attempt, whether or not ore is found.
    m_ctx.statistics.countDay(DayCount::Digs);
    if (m_ctx.pageHas(MetroPage::DigSucceeded)) {
        const MetroPage::Reading amount = MetroPage::dugAmount(m_ctx.pageText());
        // Without a readable number the totals stay as they are, but the text is still reported.
        if (amount.value) {
            Statistics &statistics = m_ctx.statistics;
            statistics.countDay(DayCount::OreMetro, *amount.value);
            // The sum is formed in 64 bits and then limited: INT_MAX plus 5 stays INT_MAX instead
            // of overflowing.
            statistics.metroOre = int(
                std::clamp<qint64>(qint64(statistics.metroOre) + *amount.value, INT_MIN, INT_MAX));
            statistics.refresh();
        }
        notify(QStringLiteral("\r\rДобыто руды: ") + amount.text);
        m_ctx.post(QStringLiteral("Добыто руды: ") + amount.text);
    } else {
        notify(QStringLiteral("\r\rНе удалось добыть руду"));
        m_ctx.post(QStringLiteral("Не удалось добыть руду"));
    }
    return Next::Done;
}

StepResult OreSearch::WaitOreSearchEnd()
{
    const Settings &settings = m_ctx.settings;
    for (;;) {
        m_ctx.post(QStringLiteral("Ждем окончания поиска руды."));
        if (const std::optional<StepResult> ended = waitForTheEnd())
            return *ended;

        m_ctx.post(QStringLiteral("Активирована задержка после поиска руды."));
        // Crossed bounds give the lower one.
        m_ctx.page.Delay(m_ctx.rng.uniform(
            settings.DelayForAfterSearchCrystals, settings.DelayForAfterSearchCrystalsTo));
        if (m_ctx.stopped() || !m_waits.RandomPause())
            return StepResult::EndOfRun;

        // The rat comes before the chance, so no dig is tried while one is shown. An IfRat other
        // than 0 or 1 clicks nothing, and the pass ends all the same.
        if (MetroPage::ratShown(m_ctx.pageText())) {
            m_ctx.post(QStringLiteral("Встретили Крысомаху"));
            if (settings.IfRat == 0)
                m_ctx.actions.ClickOnDiv(QStringLiteral("oAttackRat"));
            else if (settings.IfRat == 1)
                m_ctx.actions.ClickOnDiv(QStringLiteral("metroLeave2"));
            return m_ctx.nextPass();
        }

        const std::optional<Next> next = digOrLeave();
        if (!next)
            return StepResult::EndOfRun;
        if (*next == Next::SearchAgain)
            continue;
        // Done covers a dig with or without ore and a departure; any title but the plain one
        // starts another search.
        if (m_ctx.pageHas(MetroPage::PlainTitle))
            return m_ctx.nextPass();
        if (!click(QStringLiteral("Work")))
            return StepResult::EndOfRun;
    }
}

} // namespace quor
