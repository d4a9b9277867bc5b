/*
 * Repeats search, wait and check until the pass or the run ends. run starts the search and lets
 * waitForTheEnd poll; if a rat is shown, meetRat attacks or leaves it, and run then looks for
 * NoRatFound on the page that results. A false from click or meetRat means that the run was
 * stopped, not that the rat was left.
 */
#include "metro/RatHunt.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "cycle/RunControl.h"
#include "metro/MetroPage.h"
#include "platform/Rng.h"
#include "settings/Settings.h"

namespace quor {

RatHunt::RatHunt(MetroParts parts)
    : m_parts(parts)
{ }

bool RatHunt::click(const QString &onclick)
{
    m_parts.actions.ClickOnDiv(onclick);
    return !m_parts.stopped();
}

bool RatHunt::titleShown() const
{
    return m_parts.pageHas(MetroPage::HeadTitleRunOut)
        || m_parts.pageHas(MetroPage::HeadPlainTitle);
}

std::optional<StepResult> RatHunt::waitForTheEnd()
{
    for (;;) {
        m_parts.page.Delay(PollSeconds);
        m_parts.page.GetHTMLCode();
        if (m_parts.stopped())
            return StepResult::EndOfRun;
        if (m_parts.state.carRaid.due()) {
            const StepResult raid = m_parts.state.carRaid.GoToBombCar();
            return raid == StepResult::EndOfRun ? raid : m_parts.nextPass();
        }
        // NoRatFound ends the wait here only while RatLevelEmpty is absent. With both on the page,
        // polling goes on unless a later test ends it.
        if (m_parts.pageHas(MetroPage::NoRatFound) && !m_parts.pageHas(MetroPage::RatLevelEmpty))
            return std::nullopt;
        if (titleShown() || MetroPage::ratShown(m_parts.pageText()))
            return std::nullopt;
        if (m_parts.pageHas(MetroPage::EverythingBroke)) {
            m_parts.postDeveloper(QStringLiteral("$Все сломалось."));
            m_parts.actions.ClickOnLink(MetroPage::SlipAway);
            return m_parts.nextPass();
        }
    }
}

bool RatHunt::meetRat()
{
    // At least one poll; at most TitlePolls.
    for (int polls = 1;; ++polls) {
        m_parts.page.Delay(1);
        m_parts.page.GetHTMLCode();
        if (m_parts.stopped())
            return false;
        // The count is tested after the reload, so the 120th poll still gets a fresh page before
        // the level is read.
        if (titleShown() || polls == TitlePolls)
            break;
    }
    const MetroPage::Reading level = MetroPage::ratLevel(m_parts.pageText());
    m_parts.postDeveloper(QStringLiteral("$Уровень крысомахи: ") + level.text);
    const int value = level.value.value_or(MetroPage::UnreadableRatLevel);
    const Settings &settings = m_parts.settings;
    // Both bounds are inclusive: with 3 to 5, levels 3 and 5 are attacked, 2 and 6 are left. An
    // unreadable level goes through the same test as UnreadableRatLevel.
    if (value < settings.SearchRatLevelFrom || value > settings.SearchRatLevelTo)
        return click(QStringLiteral("metroLeave2"));
    m_parts.post(QStringLiteral("Нападаем на крысомаху"));
    return click(QStringLiteral("metroAttackRat"));
}

StepResult RatHunt::run()
{
    if (!click(QStringLiteral("metroSearchRat")))
        return StepResult::EndOfRun;
    for (;;) {
        m_parts.post(QStringLiteral("Ждем окончания поиска крысомахи"));
        if (const std::optional<StepResult> ended = waitForTheEnd())
            return *ended;
        m_parts.page.Delay(m_parts.rng.uniform(3, 12));
        if (m_parts.stopped())
            return StepResult::EndOfRun;
        if (MetroPage::ratShown(m_parts.pageText()) && !meetRat())
            return StepResult::EndOfRun;
        // This also follows a meeting with a rat, where it judges the page after the attack or
        // leave click.
        if (!m_parts.pageHas(MetroPage::NoRatFound))
            return m_parts.nextPass();
        m_parts.post(QStringLiteral("Не удалось найти крысомаху"));
        if (m_parts.run.runMode() != RunMode::MetroOnly) {
            m_parts.actions.ClickOnDiv(QStringLiteral("metroLeave2"));
            return m_parts.nextPass();
        }
        // The new search is started before the loop returns to waiting, just as the first one was
        // before the loop.
        if (!click(QStringLiteral("metroSearchRat")))
            return StepResult::EndOfRun;
    }
}

} // namespace quor
