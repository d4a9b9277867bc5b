/*
 * Starts a rat search, waits for its end and attacks or leaves the rat by its level. run() loops
 * only while nothing is found in the metro-only run; otherwise one search ends the pass. The
 * helpers that click return false only for Stop, which run() turns into EndOfRun.
 */
#include "metro/RatHunt.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "context/Waits.h"
#include "metro/MetroPage.h"
#include "metro/SearchWait.h"
#include "platform/Rng.h"
#include "run/RunControl.h"
#include "settings/Settings.h"

namespace quor {

RatHunt::RatHunt(BotContext &ctx)
    : m_ctx(ctx)
{ }

bool RatHunt::click(const QString &onclick)
{
    m_ctx.actions.ClickOnDiv(onclick);
    return !m_ctx.stopped();
}

bool RatHunt::titleShown() const
{
    return m_ctx.pageHas(MetroPage::HeadTitleRunOut) || m_ctx.pageHas(MetroPage::HeadPlainTitle);
}

std::optional<StepResult> RatHunt::waitForTheEnd()
{
    return waitForSearchEnd(m_ctx, Waits::RatHunt, PollSeconds, [this] {
        // The message of a failed search counts only once the empty level element is gone from the
        // page; a title or a visible rat ends the wait by itself.
        return (m_ctx.pageHas(MetroPage::NoRatFound) && !m_ctx.pageHas(MetroPage::RatLevelEmpty))
            || titleShown() || MetroPage::ratShown(m_ctx.pageText());
    });
}

bool RatHunt::meetRat()
{
    // At least one poll; at most TitlePolls.
    for (int polls = 1;; ++polls) {
        m_ctx.page.Delay(1);
        m_ctx.page.GetHTMLCode();
        if (m_ctx.stopped())
            return false;
        if (titleShown() || polls == TitlePolls)
            break;
    }
    const MetroPage::Reading level = MetroPage::ratLevel(m_ctx.pageText());
    m_ctx.postDeveloper(QStringLiteral("$Уровень крысомахи: ") + level.text);
    // An unreadable level counts as 1: a range of 1 to 5 attacks such a rat, a range of 3 to 5
    // leaves it. Both bounds belong to the range.
    const int value = level.value.value_or(MetroPage::UnreadableRatLevel);
    const Settings &settings = m_ctx.settings;
    if (value < settings.SearchRatLevelFrom || value > settings.SearchRatLevelTo)
        return click(QStringLiteral("metroLeave2"));
    m_ctx.post(QStringLiteral("Нападаем на крысомаху"));
    return click(QStringLiteral("metroAttackRat"));
}

StepResult RatHunt::run()
{
    if (!click(QStringLiteral("metroSearchRat")))
        return StepResult::EndOfRun;
    for (;;) {
        m_ctx.post(QStringLiteral("Ждем окончания поиска крысомахи"));
        if (const std::optional<StepResult> ended = waitForTheEnd())
            return *ended;
        m_ctx.page.Delay(m_ctx.rng.uniform(3, 12));
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
        // False from meetRat() means stopped, not that the rat was left.
        if (MetroPage::ratShown(m_ctx.pageText()) && !meetRat())
            return StepResult::EndOfRun;
        // Looks at the page as it stands after any meeting, so a rat attacked or left normally
        // ends the pass here.
        if (!m_ctx.pageHas(MetroPage::NoRatFound))
            return m_ctx.nextPass();
        m_ctx.post(QStringLiteral("Не удалось найти крысомаху"));
        if (m_ctx.run.runMode() != RunMode::MetroOnly) {
            m_ctx.actions.ClickOnDiv(QStringLiteral("metroLeave2"));
            return m_ctx.nextPass();
        }
        if (!click(QStringLiteral("metroSearchRat")))
            return StepResult::EndOfRun;
    }
}

} // namespace quor
