/*
 * Searches the alleys for an opponent and attacks the first one that fits and is not excluded.
 * SearchOpponent submits the form, CheckSearchResult sorts out the pages that refuse a search, and
 * OpponentLoop reads profile after profile into m_opponent, which suitable, excluded and attack
 * then use. Outcomes travel back as a FightFlow, with the results of handed-over activities
 * converted by toFlow. Stop is tested after clicks and delays, because it can be pressed while
 * they last, and EndOfRun then unwinds the calls.
 */
#include "fights/AlleySearch.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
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
const QString SearchAgain = QStringLiteral("search/again/");
// The search type that fills in a level range; another value goes unchanged to the type list as
// its option index.
constexpr int SearchByLevelRange = 3;

} // namespace

AlleySearch::AlleySearch(FightParts parts, FightOutcome &outcome)
    : m_parts(parts)
    , m_outcome(outcome)
{ }

FightFlow AlleySearch::SearchOpponent()
{
    const Settings &settings = m_parts.settings;
    ElementActions &actions = m_parts.actions;
    if (settings.SelectTypeSearch == SearchByLevelRange) {
        actions.WriteInField(QStringLiteral("minlevel"), QString::number(settings.OgrEnemyLvlFrom));
        actions.WriteInField(QStringLiteral("maxlevel"), QString::number(settings.OgrEnemyLvlTo));
        actions.ClickOnDiv(QStringLiteral("#searchLevelForm"));
    } else {
        actions.SelectOptionIndex(QStringLiteral("type"), settings.SelectTypeSearch);
        actions.ClickOnDiv(QStringLiteral("Поиск..."));
    }
    if (m_parts.stopped())
        return FightFlow::EndOfRun;
    return CheckSearchResult();
}

// From level 2 on the shift takes over when its activity is set, and its result decides the flow.
// Otherwise a message is shown and the run stops.
FightFlow AlleySearch::noMoney()
{
    if (m_parts.state.character.CharacterLevel > 1) {
        if (m_parts.handovers.StartShift)
            return toFlow(m_parts.handOver(m_parts.handovers.StartShift));
        // No fast-food job to earn money with: without money no fight can be started.
        m_parts.stop();
        m_parts.op.messageBox(QStringLiteral("У Вас закончились деньги."));
        return FightFlow::EndOfRun;
    }
    m_parts.op.messageBox(QStringLiteral("У Вас закончились деньги. В шаурбургерс устроиться не "
                                         "возможно, поскольку Вы еще 1 уровня."));
    m_parts.stop();
    return FightFlow::EndOfRun;
}

FightFlow AlleySearch::busyWithWork()
{
    m_parts.actions.ClickOnLinkID(QStringLiteral("timeout"));
    if (m_parts.stopped())
        return FightFlow::EndOfRun;
    const FightHandovers &to = m_parts.handovers;
    // The page reached by the click tells which work is going on. An activity that is not set
    // counts as no match, so the code falls through to the message instead of calling an empty
    // function.
    if (m_parts.pageHas(QStringLiteral("] Метро")) && to.WaitOreSearchEnd)
        return toFlow(m_parts.handOver(to.WaitOreSearchEnd));
    if (m_parts.pageHas(QStringLiteral("] ШаурБургерс")) && to.WaitShiftEnd)
        return toFlow(m_parts.handOver(to.WaitShiftEnd));
    // Busy elsewhere, or with work whose wait the bot cannot take over.
    m_parts.op.messageBox(QStringLiteral("Завершите все дела и запустите бота."));
    m_parts.stop();
    return FightFlow::EndOfRun;
}

// The refusals are tested before the loop, which takes the page for an opponent's profile and
// would end in ProfileFailure if it could read none.
FightFlow AlleySearch::CheckSearchResult()
{
    if (m_parts.pageHas(NoMoney)) {
        m_parts.post(QStringLiteral("Закончились деньги."));
        return noMoney();
    }
    if (m_parts.pageHas(Busy))
        return busyWithWork();
    if (m_parts.stopped())
        return FightFlow::EndOfRun;
    return OpponentLoop();
}

void AlleySearch::postProfile() const
{
    if (!m_parts.settings.DeveloperMode)
        return;
    m_parts.post(DeveloperLine(m_opponent));
}

bool AlleySearch::suitable()
{
    const Settings &settings = m_parts.settings;
    if (settings.SearchOnSumCharacteristics) {
        // The own values come first on the alley page.
        m_parts.reader.GetMyCharacteristic();
        m_parts.postDeveloper(
            QStringLiteral("Сумма характеристик противника: %1").arg(m_opponent.Sum()));
    }
    return IsSuitable(m_opponent, settings.OgrEnemyLvlFrom, settings.OgrEnemyLvlTo, settings,
        m_parts.state.character);
}

// Tells whether the lists forbid the attack and posts the reason; None is the one value that
// allows it.
bool AlleySearch::excluded()
{
    switch (m_parts.lists.exclusion(m_opponent.Nick, m_opponent.Clan)) {
    case TargetLists::Exclusion::None:
        return false;
    case TargetLists::Exclusion::WhiteListNick:
        m_parts.postDeveloper(QStringLiteral("$Ник противника в белом списке."));
        break;
    case TargetLists::Exclusion::WhiteListClan:
        m_parts.postDeveloper(QStringLiteral("$Клан противника в белом списке."));
        break;
    case TargetLists::Exclusion::InClan:
        m_parts.postDeveloper(
            QStringLiteral("$Не разрешено нападать на игроков состоящих в клане."));
        break;
    }
    return true;
}

FightFlow AlleySearch::OpponentLoop()
{
    const Settings &settings = m_parts.settings;
    for (;;) {
        // Asked before each opponent, since the search can go on for many rounds; the raid leaves
        // the alley page, so its result ends the loop.
        if (m_parts.state.carRaid.due())
            return toFlow(m_parts.handOver(m_parts.state.carRaid.GoToBombCar));
        m_opponent = ReadOpponentProfile(m_parts.pageText());
        if (m_opponent.unreadable())
            return ProfileFailure();
        if (m_parts.stopped())
            return FightFlow::EndOfRun;
        postProfile();
        const bool fits = suitable();
        // Called whether or not the opponent fits, so the developer line about the lists is posted
        // in both cases.
        const bool excludedByLists = excluded();
        if (fits && !excludedByLists)
            return attack();

        if (settings.DelFromBlackListIfNotCorrespondSearchParam)
            m_parts.lists.RemoveFromBlackLists(m_opponent.Nick);
        m_parts.page.Delay(
            m_parts.rng.uniform(settings.DelayForNextFindEnemy, settings.DelayForNextFindEnemyTo));
        if (m_parts.stopped())
            return FightFlow::EndOfRun;
        m_parts.reader.GetGold();
        if (m_parts.state.character.Gold == 0) {
            m_parts.post(QStringLiteral("Закончились деньги."));
            return noMoney();
        }
        m_parts.postDeveloper(QStringLiteral("$Искать дальше"));
        // Without the link to a further search there is no next opponent to load, so a new pass
        // starts from the top.
        if (!m_parts.pageHas(SearchAgain))
            return FightFlow::NextPass;
        m_parts.actions.ClickOnLinkHREFWithGoToURL(SearchAgain);
        if (m_parts.stopped())
            return FightFlow::EndOfRun;
    }
}

FightFlow AlleySearch::attack()
{
    m_parts.post(QStringLiteral("Нападение на: ") + m_opponent.Nick);
    m_parts.actions.ClickOnDiv(QStringLiteral("Attack"));
    m_parts.page.GetHTMLCode();
    if (m_parts.stopped())
        return FightFlow::EndOfRun;
    if (m_parts.pageHas(Captcha))
        return CaptchaReaction();
    // Remembered before fightForward runs: the script and the delay may change the page, and the
    // branch below must go by the page the attack led to.
    const bool result = m_parts.pageHas(FightResultMarker);
    if (m_parts.page.execScript(QStringLiteral("fightForward()")))
        m_parts.page.Delay(m_parts.rng.uniform(1, 2));
    if (m_parts.stopped())
        return FightFlow::EndOfRun;
    if (result)
        return toFlow(m_outcome.run(m_opponent.Nick));
    // Neither a patrol nor a fight result: the alley page is opened again and the caller is told
    // to go back to its checks there, without ending the pass.
    m_parts.actions.ClickOnLink(QStringLiteral("alley"));
    if (m_parts.stopped())
        return FightFlow::EndOfRun;
    return FightFlow::BackToAlleyChecks;
}

// The run stops here and no restart is armed, unlike in ProfileFailure: a person has to deal with
// the page.
FightFlow AlleySearch::CaptchaReaction()
{
    NotifyByFlag(m_parts.op, m_parts.settings.FlagIfCaptcha, QStringLiteral("\r\rВылезла капча"));
    m_parts.post(QStringLiteral("Вылезла капча."));
    m_parts.stop();
    return FightFlow::EndOfRun;
}

// An unreadable profile is treated like a lost page: this run ends, but a restart is armed so that
// an unattended bot can carry on.
FightFlow AlleySearch::ProfileFailure()
{
    m_parts.post(QStringLiteral("Не удалось определить параметры противника"));
    m_parts.stop();
    m_parts.page.armReconnectRestart();
    return FightFlow::EndOfRun;
}

} // namespace quor
