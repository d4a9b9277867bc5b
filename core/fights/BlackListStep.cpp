/*
 * Tries a named target from the black lists before the normal alley search. The step falls back to
 * the normal search when the option, the chance or the lists yield no target; otherwise it sends
 * the name form and lets the alley search judge the page that comes back.
 */
#include "fights/BlackListStep.h"

#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "fights/AlleySearch.h"
#include "fights/TargetLists.h"
#include "platform/Rng.h"
#include "settings/Settings.h"

namespace quor {

namespace {

const QString NotFound = QStringLiteral("Вы искали, но смогли найти только рваное чучело.");
const QString Busy = QStringLiteral("Вы заняты работой и не можете сейчас ");
const QString AttackOffered = QStringLiteral("c>Напасть!<");
constexpr double SecondsPerTypedCharacter = 0.3;

} // namespace

BlackListStep::BlackListStep(BotContext &ctx, TargetLists &lists, AlleySearch &search)
    : m_ctx(ctx)
    , m_lists(lists)
    , m_search(search)
{ }

FightFlow BlackListStep::run()
{
    const Settings &settings = m_ctx.settings;
    // With BlackListProcent at 30, a draw of 12 goes on to the lists and a draw of 45 to the
    // normal search.
    if (!settings.AttackBlackList || m_ctx.rng.uniform(0, 99) > settings.BlackListProcent)
        return m_search.SearchOpponent();
    const std::optional<QString> target = m_lists.chooseTarget(m_ctx.rng);
    if (!target)
        return m_search.SearchOpponent();
    return searchByName(*target);
}

FightFlow BlackListStep::searchByName(const QString &nick)
{
    m_ctx.actions.WriteInField(QStringLiteral("nick"), nick);
    // Imitates typing time before the form is sent: a nick of 10 characters waits 3 seconds.
    m_ctx.page.Delay(SecondsPerTypedCharacter * double(nick.size()));
    m_ctx.actions.ClickOnDiv(QStringLiteral("searchNameForm"));
    m_ctx.page.GetHTMLCode();
    if (m_ctx.stopped())
        return FightFlow::EndOfRun;
    if (m_ctx.pageHas(NotFound))
        return FightFlow::BackToAlleyChecks;
    if (m_ctx.pageHas(Busy))
        return m_search.busyWithWork();
    if (m_ctx.pageHas(AttackOffered))
        return m_search.CheckSearchResult();
    return FightFlow::BackToAlleyChecks;
}

} // namespace quor
