/*
 * Finds an opponent in the alleys and carries the attempt through to a finished attack or a reason
 * to leave. Control runs from the search form through the page checks for money and work into a
 * loop that judges one offered profile per turn, then attacks or asks for the next one. The
 * profile of the current turn is kept in m_opponent, which the judging, the attack and the fight
 * outcome share. Steps talk to each other through the page text, so each one relies on the page
 * that the click before it left loaded. Stop is tested after clicks and delays and ends the flow
 * with EndOfRun.
 */
#include "fights/AlleySearch.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "context/BoundedWait.h"
#include "context/Waits.h"
#include "fights/FightHandovers.h"
#include "fights/FightOutcome.h"
#include "fights/TargetLists.h"
#include "platform/NotifyByFlag.h"
#include "platform/Operator.h"
#include "platform/Rng.h"
#include "reading/CharacterReader.h"
#include "settings/Settings.h"

namespace quor {

namespace {

const QString NoMoney = QStringLiteral("Без денег много не навоюешь");
const QString Busy = QStringLiteral("Вы заняты работой и не можете сейчас ");
const QString Captcha = QStringLiteral("Проезжающий мимо патруль заинтересовался Вами");
const QString FightResultMarker = QStringLiteral("Результат боя №");
// Serves twice: as the text that shows the page offers another search, and as the part of the link
// address that is then clicked.
const QString SearchAgain = QStringLiteral("search/again/");
constexpr int SearchByLevelRange = 3;

} // namespace

AlleySearch::AlleySearch(
    BotContext &ctx, TargetLists &lists, FightHandovers &handovers, FightOutcome &outcome)
    : m_ctx(ctx)
    , m_lists(lists)
    , m_handovers(handovers)
    , m_outcome(outcome)
{ }

FightFlow AlleySearch::SearchOpponent()
{
    const Settings &settings = m_ctx.settings;
    ElementActions &actions = m_ctx.actions;
    if (settings.SelectTypeSearch == SearchByLevelRange) {
        actions.WriteInField(QStringLiteral("minlevel"), QString::number(settings.OgrEnemyLvlFrom));
        actions.WriteInField(QStringLiteral("maxlevel"), QString::number(settings.OgrEnemyLvlTo));
        actions.ClickOnDiv(QStringLiteral("#searchLevelForm"));
    } else {
        // Any kind other than the level range is used directly as the option index of the "type"
        // list, so the setting's values have to follow the order of that list.
        actions.SelectOptionIndex(QStringLiteral("type"), settings.SelectTypeSearch);
        actions.ClickOnDiv(QStringLiteral("Поиск..."));
    }
    if (m_ctx.stopped())
        return FightFlow::EndOfRun;
    return CheckSearchResult();
}

FightFlow AlleySearch::noMoney()
{
    // A first-level character gets no shift, even when StartShift is filled, and goes straight to
    // the message and Stop below.
    if (m_ctx.state.character.CharacterLevel > 1) {
        if (m_handovers.StartShift)
            return toFlow(m_ctx.handOver(m_handovers.StartShift));
        // No fast-food job to earn money with: without money no fight can be started.
        m_ctx.stop();
        m_ctx.op.messageBox(QStringLiteral("У Вас закончились деньги."));
        return FightFlow::EndOfRun;
    }
    m_ctx.op.messageBox(QStringLiteral("У Вас закончились деньги. В шаурбургерс устроиться не "
                                       "возможно, поскольку Вы еще 1 уровня."));
    m_ctx.stop();
    return FightFlow::EndOfRun;
}

// The click on "timeout" comes first because the tests below judge the page it leads to. When the
// place is recognised but its wait entry is empty, control falls through to the message and Stop,
// as for an unknown place.
FightFlow AlleySearch::busyWithWork()
{
    m_ctx.actions.ClickOnLinkID(QStringLiteral("timeout"));
    if (m_ctx.stopped())
        return FightFlow::EndOfRun;
    const FightHandovers &to = m_handovers;
    if (m_ctx.pageHas(QStringLiteral("] Метро")) && to.WaitOreSearchEnd)
        return toFlow(m_ctx.handOver(to.WaitOreSearchEnd));
    if (m_ctx.pageHas(QStringLiteral("] ШаурБургерс")) && to.WaitShiftEnd)
        return toFlow(m_ctx.handOver(to.WaitShiftEnd));
    // Busy elsewhere, or with work whose wait the bot cannot take over.
    m_ctx.op.messageBox(QStringLiteral("Завершите все дела и запустите бота."));
    m_ctx.stop();
    return FightFlow::EndOfRun;
}

// Expects the page that answers a search, whichever form was sent. Both refusals are tested before
// OpponentLoop, because a refusal page would otherwise be parsed as an opponent's profile there.
FightFlow AlleySearch::CheckSearchResult()
{
    if (m_ctx.pageHas(NoMoney)) {
        m_ctx.post(QStringLiteral("Закончились деньги."));
        return noMoney();
    }
    if (m_ctx.pageHas(Busy))
        return busyWithWork();
    if (m_ctx.stopped())
        return FightFlow::EndOfRun;
    return OpponentLoop();
}

void AlleySearch::postProfile() const
{
    if (!m_ctx.settings.DeveloperMode)
        return;
    m_ctx.post(DeveloperLine(m_opponent));
}

bool AlleySearch::suitable()
{
    const Settings &settings = m_ctx.settings;
    if (settings.SearchOnSumCharacteristics) {
        // The own values come first on the alley page.
        m_ctx.reader.GetMyCharacteristic();
        m_ctx.postDeveloper(
            QStringLiteral("Сумма характеристик противника: %1").arg(m_opponent.Sum()));
    }
    return IsSuitable(m_opponent, settings.OgrEnemyLvlFrom, settings.OgrEnemyLvlTo, settings,
        m_ctx.state.character);
}

// Posts the reason for developers and answers true for each exclusion; None is the one case that
// returns early with false.
bool AlleySearch::excluded()
{
    switch (m_lists.exclusion(m_opponent.Nick, m_opponent.Clan)) {
    case TargetLists::Exclusion::None:
        return false;
    case TargetLists::Exclusion::WhiteListNick:
        m_ctx.postDeveloper(QStringLiteral("$Ник противника в белом списке."));
        break;
    case TargetLists::Exclusion::WhiteListClan:
        m_ctx.postDeveloper(QStringLiteral("$Клан противника в белом списке."));
        break;
    case TargetLists::Exclusion::InClan:
        m_ctx.postDeveloper(QStringLiteral("$Не разрешено нападать на игроков состоящих в клане."));
        break;
    }
    return true;
}

FightFlow AlleySearch::OpponentLoop()
{
    const Settings &settings = m_ctx.settings;
    // Created once outside the loop, so the limit covers the whole search over many opponents and
    // does not start again with each of them.
    BoundedWait wait(m_ctx, Waits::OpponentSearch);
    for (;;) {
        if (wait.overdue())
            return toFlow(wait.giveUp());
        // A due car raid takes precedence over the opponent on the page, which is dropped without
        // being read.
        if (m_ctx.state.carRaid.due())
            return toFlow(m_ctx.handOver(m_ctx.state.carRaid.GoToBombCar));
        // Replaces the previous opponent; from here on the nick used by the lists, the attack and
        // the outcome is the one on the current page.
        m_opponent = ReadOpponentProfile(m_ctx.pageText());
        if (m_opponent.unreadable())
            return ProfileFailure();
        if (m_ctx.stopped())
            return FightFlow::EndOfRun;
        postProfile();
        const bool fits = suitable();
        // Evaluated even when the profile does not fit, so the developer line about an exclusion
        // appears in both cases.
        const bool excludedByLists = excluded();
        if (fits && !excludedByLists)
            return attack();

        // Reached for an unfit profile and also for a fitting one that the lists exclude, so
        // either reason takes the nick off the black lists when the option is on.
        if (settings.DelFromBlackListIfNotCorrespondSearchParam)
            m_lists.RemoveFromBlackLists(m_opponent.Nick);
        m_ctx.page.Delay(
            m_ctx.rng.uniform(settings.DelayForNextFindEnemy, settings.DelayForNextFindEnemyTo));
        if (m_ctx.stopped())
            return FightFlow::EndOfRun;
        m_ctx.reader.GetGold();
        // The gold is read again on each turn before another search is asked for; at zero the flow
        // leaves for noMoney instead of clicking on.
        if (m_ctx.state.character.Gold == 0) {
            m_ctx.post(QStringLiteral("Закончились деньги."));
            return noMoney();
        }
        m_ctx.postDeveloper(QStringLiteral("$Искать дальше"));
        // Without the link there is nothing to click for another opponent, so the pass ends
        // normally and the run goes on.
        if (!m_ctx.pageHas(SearchAgain))
            return FightFlow::NextPass;
        m_ctx.actions.ClickOnLinkHREFWithGoToURL(SearchAgain);
        if (m_ctx.stopped())
            return FightFlow::EndOfRun;
    }
}

FightFlow AlleySearch::attack()
{
    m_ctx.post(QStringLiteral("Нападение на: ") + m_opponent.Nick);
    m_ctx.actions.ClickOnDiv(QStringLiteral("Attack"));
    m_ctx.page.GetHTMLCode();
    if (m_ctx.stopped())
        return FightFlow::EndOfRun;
    // The captcha is tested before anything else is done with the page, since no fight took place
    // and neither the script nor the outcome applies.
    if (ShowsCaptcha(m_ctx.pageText()))
        return CaptchaReaction();
    // Remembered before the script and the delay, so the choice below rests on the page that the
    // attack itself produced.
    const bool result = m_ctx.pageHas(FightResultMarker);
    if (m_ctx.page.execScript(QStringLiteral("fightForward()")))
        m_ctx.page.Delay(m_ctx.rng.uniform(1, 2));
    if (m_ctx.stopped())
        return FightFlow::EndOfRun;
    if (result)
        return toFlow(m_outcome.run(m_opponent.Nick));
    // No result page: the alley is loaded again, because the gate's checks that BackToAlleyChecks
    // leads to read that page.
    m_ctx.actions.ClickOnLink(QStringLiteral("alley"));
    if (m_ctx.stopped())
        return FightFlow::EndOfRun;
    return FightFlow::BackToAlleyChecks;
}

bool AlleySearch::ShowsCaptcha(const QString &page)
{
    return page.contains(Captcha);
}

FightFlow AlleySearch::CaptchaReaction(const BotContext &ctx)
{
    NotifyByFlag(ctx.op, ctx.settings.FlagIfCaptcha, QStringLiteral("\r\rВылезла капча"));
    ctx.post(QStringLiteral("Вылезла капча."));
    ctx.stop();
    return FightFlow::EndOfRun;
}

FightFlow AlleySearch::ProfileFailure()
{
    m_ctx.post(QStringLiteral("Не удалось определить параметры противника"));
    m_ctx.stop();
    m_ctx.page.armReconnectRestart();
    return FightFlow::EndOfRun;
}

} // namespace quor
