/*
 * Puts a black-list target ahead of the ordinary alley search. A chance roll and the target lists
 * decide whether a nick is searched by name; failing either, control passes to the alley search,
 * which also takes over when the name search brings up a busy character or an offered attack.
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

BlackListStep::BlackListStep(FightParts parts, AlleySearch &search)
    : m_parts(parts)
    , m_search(search)
{ }

FightFlow BlackListStep::run()
{
    const Settings &settings = m_parts.settings;
    // A roll equal to the setting still passes: at 30, rolls 0 to 30 lead to the black list and 31
    // to 99 to the normal search.
    if (!settings.AttackBlackList || m_parts.rng.uniform(0, 99) > settings.BlackListProcent)
        return m_search.SearchOpponent();
    const std::optional<QString> target = m_parts.lists.chooseTarget(m_parts.rng);
    if (!target)
        return m_search.SearchOpponent();
    return searchByName(*target);
}

FightFlow BlackListStep::searchByName(const QString &nick)
{
    m_parts.actions.WriteInField(QStringLiteral("nick"), nick);
    // A nick of ten characters gives a pause of 3 seconds between filling the field and submitting
    // the form.
    m_parts.page.Delay(SecondsPerTypedCharacter * double(nick.size()));
    m_parts.actions.ClickOnDiv(QStringLiteral("searchNameForm"));
    m_parts.page.GetHTMLCode();
    if (m_parts.stopped())
        return FightFlow::EndOfRun;
    if (m_parts.pageHas(NotFound))
        return FightFlow::BackToAlleyChecks;
    if (m_parts.pageHas(Busy))
        return m_search.busyWithWork();
    if (m_parts.pageHas(AttackOffered))
        return m_search.CheckSearchResult();
    return FightFlow::BackToAlleyChecks;
}

} // namespace quor
