/*
 * Takes one pass of ore searching from the square to the end of a dig. GoToMetro either hands over
 * to the rat hunt or clicks "Work", and WaitOreSearchEnd then loops over wait, pause, rat check
 * and dig. The two optionals mean different things when empty: from waitForTheEnd the search is
 * over and the loop goes on, from digOrLeave the run was stopped. Decisions rest on the page left
 * by the last click or poll, so clicks and page tests must keep their order.
 */
#include "metro/OreSearch.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "fights/FightWaits.h"
#include "metro/MetroPage.h"
#include "metro/RatHunt.h"
#include "platform/NotifyByFlag.h"
#include "platform/Rng.h"
#include "reading/CharacterReader.h"
#include "settings/Settings.h"
#include "stats/Statistics.h"

#include <algorithm>
#include <climits>

namespace quor {

OreSearch::OreSearch(MetroParts parts, RatHunt &rats)
    : m_parts(parts)
    , m_rats(rats)
{ }

bool OreSearch::click(const QString &onclick)
{
    m_parts.actions.ClickOnDiv(onclick);
    return !m_parts.stopped();
}

void OreSearch::notify(const QString &message) const
{
    NotifyByFlag(m_parts.op, m_parts.settings.FlagIfFinishedWorkOnMine, message);
}

StepResult OreSearch::GoToMetro()
{
    m_parts.actions.ClickOnLink(QStringLiteral("square"));
    if (m_parts.stopped())
        return StepResult::EndOfRun;
    m_parts.actions.ClickOnLinkHREF(QStringLiteral("metro/"));
    if (m_parts.stopped())
        return StepResult::EndOfRun;
    m_parts.reader.GetHP();
    const Settings &settings = m_parts.settings;
    // The bound is inclusive: with MinPercentForFight 50, a health of 50 hunts rats and 49
    // searches for ore.
    if (settings.SearchRat && m_parts.state.character.HPPercent >= settings.MinPercentForFight)
        return m_rats.run();
    if (!click(QStringLiteral("Work")))
        return StepResult::EndOfRun;
    return WaitOreSearchEnd();
}

std::optional<StepResult> OreSearch::waitForTheEnd()
{
    // A page that already shows the end returns here without the first 3-second delay.
    if (m_parts.pageHas(MetroPage::SearchOver))
        return std::nullopt;
    for (;;) {
        m_parts.page.Delay(PollSeconds);
        m_parts.page.GetHTMLCode();
        if (m_parts.stopped())
            return StepResult::EndOfRun;
        if (m_parts.state.carRaid.due()) {
            // EndOfRun is passed on as it is. Any other raid result ends the pass through
            // nextPass, so the wait is not resumed here.
            const StepResult raid = m_parts.state.carRaid.GoToBombCar();
            return raid == StepResult::EndOfRun ? raid : m_parts.nextPass();
        }
        if (MetroPage::oreSearchOver(m_parts.pageText()))
            return std::nullopt;
        if (m_parts.pageHas(MetroPage::EverythingBroke)) {
            m_parts.postDeveloper(QStringLiteral("$Все сломалось."));
            m_parts.actions.ClickOnLink(MetroPage::SlipAway);
            return m_parts.nextPass();
        }
    }
}

std::optional<OreSearch::Next> OreSearch::digOrLeave()
{
    const MetroPage::Reading chance = MetroPage::oreChance(m_parts.pageText());
    m_parts.postDeveloper(QStringLiteral("$Вероятность успеха - %1%").arg(chance.text));
    // An unreadable chance takes the value UnreadableChance and goes through the same comparison.
    // With a minimum of 60, a chance of 59 is refused and 60 is dug.
    if (chance.value.value_or(MetroPage::UnreadableChance)
        < m_parts.settings.MinProcentForDigInMine) {
        if (!m_parts.pageHas(MetroPage::PlainTitle)) {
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
    if (m_parts.pageHas(MetroPage::DigSucceeded)) {
        const MetroPage::Reading amount = MetroPage::dugAmount(m_parts.pageText());
        // An amount that cannot be read leaves the statistics alone, but the dig is still reported
        // with the text found.
        if (amount.value) {
            Statistics &statistics = m_parts.statistics;
            // The sum is made in 64 bits and then clamped, so a total of INT_MAX - 5 plus 10 stays
            // at INT_MAX instead of overflowing.
            statistics.metroOre = int(
                std::clamp<qint64>(qint64(statistics.metroOre) + *amount.value, INT_MIN, INT_MAX));
            statistics.refresh();
        }
        notify(QStringLiteral("\r\rДобыто руды: ") + amount.text);
        m_parts.post(QStringLiteral("Добыто руды: ") + amount.text);
    } else {
        notify(QStringLiteral("\r\rНе удалось добыть руду"));
        m_parts.post(QStringLiteral("Не удалось добыть руду"));
    }
    return Next::Done;
}

StepResult OreSearch::WaitOreSearchEnd()
{
    const Settings &settings = m_parts.settings;
    for (;;) {
        m_parts.post(QStringLiteral("Ждем окончания поиска руды."));
        if (const std::optional<StepResult> ended = waitForTheEnd())
            return *ended;

        m_parts.post(QStringLiteral("Активирована задержка после поиска руды."));
        // Crossed bounds give the lower one.
        m_parts.page.Delay(m_parts.rng.uniform(
            settings.DelayForAfterSearchCrystals, settings.DelayForAfterSearchCrystalsTo));
        if (m_parts.stopped() || !m_parts.waits.RandomPause())
            return StepResult::EndOfRun;

        if (MetroPage::ratShown(m_parts.pageText())) {
            m_parts.post(QStringLiteral("Встретили Крысомаху"));
            // 0 attacks and 1 leaves; any other value clicks nothing. The pass ends in all these
            // cases.
            if (settings.IfRat == 0)
                m_parts.actions.ClickOnDiv(QStringLiteral("oAttackRat"));
            else if (settings.IfRat == 1)
                m_parts.actions.ClickOnDiv(QStringLiteral("metroLeave2"));
            return m_parts.nextPass();
        }

        const std::optional<Next> next = digOrLeave();
        if (!next)
            return StepResult::EndOfRun;
        // digOrLeave has already clicked "Work" here, so the click at the end of the loop must be
        // skipped.
        if (*next == Next::SearchAgain)
            continue;
        // Done also comes back after leaving or a failed dig. The page alone decides whether the
        // pass ends or another search starts.
        if (m_parts.pageHas(MetroPage::PlainTitle))
            return m_parts.nextPass();
        if (!click(QStringLiteral("Work")))
            return StepResult::EndOfRun;
    }
}

} // namespace quor
