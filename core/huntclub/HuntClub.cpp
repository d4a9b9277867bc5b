/*
 * Walks the hunting club's victim list page by page and attacks the first victims that pass the
 * tests, using two browsers at once. The main browser holds the list, while the second one
 * searches for a victim by name, shows the characteristics and makes the attack. An empty optional
 * from a visit means "go on with the next block", and a value ends the whole walk and becomes the
 * step's result. Victims who could not be found, did not fit or won the fight go into the memory,
 * which is asked before any search.
 */
#include "huntclub/HuntClub.h"

#include "BotState.h"
#include "ServerAddresses.h"
#include "browser/Browser.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "fights/AlleySearch.h"
#include "fights/FightOutcome.h"
#include "fights/OpponentProfile.h"
#include "fights/TargetLists.h"
#include "huntclub/VictimList.h"
#include "settings/Settings.h"

namespace quor {

namespace {

const QString NoOrders = QStringLiteral("Можно выполнить заказов: 0");
const QString WholeList = QStringLiteral(">Весь список жертв</DIV>");
const QString SearchForm = QStringLiteral("name=nick>");
const QString Offered = QStringLiteral("Выбор противника</TITLE>");
const QString Result = QStringLiteral("<H3>Результат боя №");
// The own nick is appended directly to this text when the winner is tested, so both tags must
// stand exactly as the page writes them.
const QString Winner = QStringLiteral("Победитель: <B><B>");

// The characters between the first and the second double quote after `from`.
QString firstQuoted(const QString &text, qsizetype from)
{
    // For text such as <A href="fight/12"> the result is fight/12; if either quote is missing it
    // is empty.
    const qsizetype open = text.indexOf(u'"', from);
    if (open < 0)
        return {};
    const qsizetype close = text.indexOf(u'"', open + 1);
    return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

} // namespace

HuntClub::HuntClub(BotContext &ctx, Parts parts)
    : m_ctx(ctx)
    , m_lists(parts.lists)
    , m_search(parts.search)
    , m_outcome(parts.outcome)
    , m_servers(parts.servers)
    , m_memory(parts.controls)
{ }

const QString &HuntClub::secondPage() const
{
    return m_ctx.page.PageText2();
}

// Goes back to the alleys, where the black-list step takes over after GoOn. Stop during that click
// outranks GoOn.
StepResult HuntClub::leave()
{
    m_ctx.actions.ClickOnLink(QStringLiteral("alley"));
    return m_ctx.stopped() ? StepResult::EndOfRun : StepResult::GoOn;
}

StepResult HuntClub::HuntClubStep()
{
    const Settings &settings = m_ctx.settings;
    // The flag outlives the pass: once cleared, later passes skip the club without loading a page
    // until resetForRun sets it again.
    if (!settings.UseOK || !m_ordersLeft)
        return StepResult::GoOn;
    m_ctx.actions.ClickOnLinkHREF(QStringLiteral("arbat"));
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    m_ctx.actions.ClickOnLinkHREF(QStringLiteral("huntclub"));
    // A page cut short by Stop is no answer about the orders.
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    if (m_ctx.pageHas(NoOrders) || !m_ctx.pageHas(WholeList)) {
        m_ordersLeft = false;
        return leave();
    }
    m_ctx.actions.ClickOnLinkHREF(QStringLiteral("huntclub/wanted"));
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    // Done once before the first page and not for each page, so that names put aside on one page
    // still count on the next.
    m_memory.clearTemp();
    for (int page = 1;; ++page) {
        // The blocks of the list as it was copied: the victims are looked up in the
        // second browser, so the main page stays this list.
        const QStringList blocks = victimBlocks(m_ctx.pageText());
        for (const QString &block : blocks) {
            if (const std::optional<StepResult> ended = visit(block))
                return *ended;
        }
        // The limit is tested after the page has been worked through: 3 allows pages 1 to 3, and
        // even 0 lets the first page be read.
        if (page >= settings.OKStr)
            break;
        const QString next = QStringLiteral("page/") + QString::number(page + 1);
        if (!m_ctx.pageHas(next))
            break;
        m_ctx.actions.ClickOnLinkHREF(next);
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
    }
    return leave();
}

// Everything tested here comes from the list block or from memory, so a rejected victim costs no
// page load. The level bounds are inclusive: with 5 to 10, levels 5 and 10 stay and 4 and 11 are
// skipped.
bool HuntClub::skipped(const Victim &victim) const
{
    const Settings &settings = m_ctx.settings;
    return m_lists.IsExcluded(victim.Nick, victim.Clan) || m_memory.remembered(victim.Nick)
        || victim.Level > settings.OgrEnemyLvlOKTo || victim.Level < settings.OgrEnemyLvlOKFrom
        || !victim.Attackable;
}

// Up to two loads: the game's start page if the second browser is on another site, then the alley
// page if the text still lacks the search form. A browser left on a page with the form needs
// neither.
void HuntClub::prepareSecondBrowser()
{
    const QString &game = m_servers.game;
    if (!m_ctx.page.secondBrowser().location().contains(m_servers.gameHost()))
        m_ctx.page.GoToUrl5(game);
    if (!secondPage().contains(SearchForm))
        m_ctx.page.GoToUrl5(game + QStringLiteral("/alley/"));
}

std::optional<StepResult> HuntClub::visit(const QString &block)
{
    const Victim victim = readVictim(block);
    m_ctx.postDeveloper(QStringLiteral("$Ник: %1; Клан: %2; Уровень: %3")
                          .arg(victim.Nick, victim.Clan, victim.LevelText));
    if (skipped(victim))
        return std::nullopt;

    prepareSecondBrowser();
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    m_ctx.actions.WriteInField5(QStringLiteral("nick"), victim.Nick);
    m_ctx.actions.ClickOnDiv5(QStringLiteral("searchNameForm"));
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    // Without the opponent's page there is nothing to read or attack, so the name is put aside and
    // the walk continues.
    if (!secondPage().contains(Offered)) {
        m_memory.addTemp(victim.Nick);
        return std::nullopt;
    }

    // Nick, clan and level come from the list block; only the characteristics are read from the
    // second browser's page.
    OpponentProfile profile;
    profile.Nick = victim.Nick;
    profile.Clan = victim.Clan;
    profile.Level = victim.Level;
    profile.LevelText = victim.LevelText;
    ReadCharacteristics(secondPage(), profile);
    // A value of -1 would distort the comparison of strengths, so an unreadable profile ends the
    // walk before it is judged.
    if (profile.unreadable())
        return toStepResult(m_search.ProfileFailure());
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    m_ctx.postDeveloper(DeveloperLine(profile));

    const Settings &settings = m_ctx.settings;
    // The own sum is the one the pass read on the character page.
    if (IsSuitable(profile, settings.OgrEnemyLvlOKFrom, settings.OgrEnemyLvlOKTo, settings,
            m_ctx.state.character))
        return attack(profile);
    m_memory.addUnsuitable(victim.Nick);
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    return std::nullopt;
}

std::optional<StepResult> HuntClub::attack(const OpponentProfile &victim)
{
    m_ctx.post(QStringLiteral("Нападаем на: ") + victim.Nick);
    m_ctx.actions.ClickOnDiv5(QStringLiteral("alleyAttack("));
    // The click happened in the second browser, so the main page's text is fetched again here;
    // otherwise the captcha test below would see the copy from before the attack.
    m_ctx.page.GetHTMLCode();
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    // The game answers the attack in the browser that clicked, the second one; the main
    // page's copy of the same session is tested too.
    if (AlleySearch::ShowsCaptcha(secondPage()) || AlleySearch::ShowsCaptcha(m_ctx.pageText()))
        return toStepResult(m_search.CaptchaReaction());
    const qsizetype result = secondPage().indexOf(Result);
    // No result heading means no fight to evaluate, so the victim is put aside and the list goes
    // on.
    if (result < 0) {
        m_memory.addTemp(victim.Nick);
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
        return std::nullopt;
    }
    // A lost fight is remembered, but its page is still opened and evaluated like a won one.
    if (!secondPage().contains(Winner + m_ctx.state.character.CharacterNick))
        m_memory.addLost(victim.Nick);
    // The search begins behind the heading, so quotes earlier on the page do not count. A quoted
    // fight/12 is joined to the game's address with a slash.
    const QString fight = firstQuoted(secondPage(), result + Result.size());
    // The main browser leaves the victim list here, because the outcome works on the fight's page.
    m_ctx.page.GoToUrl(m_servers.game + QStringLiteral("/") + fight);
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    return m_outcome.run(victim.Nick);
}

} // namespace quor
