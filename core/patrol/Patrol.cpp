/*
 * Drives a patrol from the alley page to its closing pause. StartPatrol submits the form and joins
 * ResumePatrol, which either robs the caravan or goes to WaitPatrolEnd; that polls the page until
 * a marker shows the end and calls finished. Progress is read from the page text alone, so each
 * test has to follow the click or reload that produced its page. A stop request seen between steps
 * becomes EndOfRun.
 */
#include "patrol/Patrol.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "cycle/RunControl.h"
#include "fights/FightWaits.h"
#include "patrol/PatrolPage.h"
#include "platform/NotifyByFlag.h"
#include "platform/Operator.h"
#include "platform/Rng.h"
#include "settings/ControlValues.h"
#include "settings/Settings.h"
#include "stats/Statistics.h"

namespace quor {

namespace {

// The markers are compared as plain text: letter case, attribute order and missing quotes must
// equal the page source exactly.
const QString NoWhistleMoney
    = QStringLiteral("У вас не хватает денег на свисток. А без свистка от");
const QString CountdownOver = QStringLiteral("id=patrol class=value timer=\"-1\"");
const QString AlleyTitle = QStringLiteral("<TITLE>Закоулки</TITLE>");
const QString AlleyTitleRunOut = QStringLiteral("<TITLE>[00:00:00] Закоулки</TITLE>");
const QString TooLittleHealth = QStringLiteral("У вас слишком мало здоровья.<BR");
// The street magician's notice, up to the full stop after his name.
const QString MagicianNotice
    = QStringLiteral("<P rw=\"true\">Ваши действия привлекли уличного мага Акакия Фокусова");
constexpr int LevelForMetro = 5;

} // namespace

Patrol::Patrol(Parts parts)
    : m_parts(parts)
{ }

bool Patrol::stopped() const
{
    return m_parts.run.stopRequested();
}

bool Patrol::pageHas(const QString &marker) const
{
    return m_parts.page.PageText().contains(marker);
}

bool Patrol::PatrolChanceRoll()
{
    // DozorProcent counts in steps of ten: 0 gives 10 percent, 4 gives (4 + 1) × 10 = 50, and from
    // 9 on each draw hits.
    return m_parts.rng.uniform(1, 100) <= (m_parts.settings.DozorProcent + 1) * 10;
}

void Patrol::chooseDistrict()
{
    // A negative index counts as the first entry. Districts start at 1, so index 2 means district
    // 3.
    const int district = qMax(0, m_parts.controls.index(QStringLiteral("PatrolRegion"))) + 1;
    if (!pageHas(PatrolPage::DistrictMarker(district)))
        return; // the form keeps the base district
    const QString number = QString::number(district);
    // A script that fails leaves the carousel as it is; the field still names the district.
    m_parts.page.execScript(QStringLiteral("alleyInitCarousel(") + number + u')');
    m_parts.actions.ClickOnLinkIDWithOutDelay(QStringLiteral("region-choose-arrow-right"));
    // Written last, so that neither the script nor the arrow click can replace the number before
    // the form is sent.
    m_parts.actions.WriteInField(QStringLiteral("region"), number);
}

StepResult Patrol::StartPatrol()
{
    // The name is taken from the page as it stands before the district clicks touch the form.
    const QString listName = PatrolPage::LengthListName(m_parts.page.PageText());
    chooseDistrict();
    m_parts.actions.SelectOptionIndex(listName, m_parts.settings.DozorTime);
    m_parts.actions.ClickOnDiv(QStringLiteral("#patrolForm"));
    if (stopped())
        return StepResult::EndOfRun;
    if (pageHas(NoWhistleMoney)) {
        // The test for an empty goToMetro belongs to this condition, because calling an empty
        // std::function throws.
        if (m_parts.settings.GoToMineAfterFight && m_parts.state.MetroAllowed
            && m_parts.state.character.CharacterLevel >= LevelForMetro && m_parts.goToMetro) {
            const StepResult result = m_parts.goToMetro();
            if (stopped())
                return StepResult::EndOfRun;
            // GoOn would let the caller carry on as if the alley page were still open, so it
            // becomes NextPass.
            return result == StepResult::GoOn ? StepResult::NextPass : result;
        }
        return m_parts.waits.WaitForNextAttack();
    }
    return ResumePatrol();
}

StepResult Patrol::ResumePatrol()
{
    if (pageHas(MagicianNotice))
        return robCaravan();
    m_parts.op.postHistory(QStringLiteral("Ждем окончания патруля."));
    return WaitPatrolEnd();
}

StepResult Patrol::robCaravan()
{
    m_parts.actions.ClickOnLinkHREF(QStringLiteral("desert"));
    if (stopped())
        return StepResult::EndOfRun;
    m_parts.actions.ClickOnDiv(QStringLiteral("desert/rob"));
    if (stopped())
        return StepResult::EndOfRun;
    // An amount that cannot be read arrives as 0 and adds nothing to the total.
    m_parts.statistics.robbedGold = Statistics::addSaturated(
        m_parts.statistics.robbedGold, PatrolPage::CaravanMoney(m_parts.page.PageText()));
    m_parts.statistics.refresh();
    return StepResult::NextPass;
}

StepResult Patrol::WaitPatrolEnd()
{
    // The loop needs a reference here: text must show the new page after each GetHTMLCode. A copy
    // would keep testing the first page and miss the end.
    const QString &text = m_parts.page.PageText();
    // A page whose countdown is already over goes straight to finished, with no delay or reload.
    while (!text.contains(CountdownOver)) {
        m_parts.page.Delay(2);
        m_parts.page.GetHTMLCode();
        if (stopped())
            return StepResult::EndOfRun;
        CarRaidCheck &raid = m_parts.state.carRaid;
        if (raid.due()) {
            // The patrol goes on in the game; the gate resumes the wait.
            const StepResult result = raid.GoToBombCar();
            if (stopped())
                return StepResult::EndOfRun;
            // After the raid the alley page can no longer be assumed, so GoOn is not passed on and
            // the pass starts anew.
            return result == StepResult::GoOn ? StepResult::NextPass : result;
        }
        // The game refused the patrol (or ended it) for lack of health: no patrol ran, so
        // neither its end nor its pause follow. Tested before the alley titles, which an
        // alley page without a rest shows as well.
        if (text.contains(TooLittleHealth))
            return StepResult::NextPass;
        // Each of these ends the patrol too, for pages that do not carry the countdown marker.
        if (text.contains(AlleyTitle) || text.contains(AlleyTitleRunOut)
            || PatrolPage::PatrolLineRunOut(text))
            break;
    }
    return finished();
}

StepResult Patrol::finished()
{
    const Settings &settings = m_parts.settings;
    NotifyByFlag(m_parts.op, settings.FlagIfFinishedDozor, QStringLiteral("\r\rПатруль завершен"));
    m_parts.op.postHistory(QStringLiteral("Активирована задержка после патруля."));
    m_parts.page.Delay(
        m_parts.rng.uniform(settings.DelayForAfterDozor, settings.DelayForAfterDozorTo));
    // After a stop the random pause is not begun; a pause that returns false ends the run as well.
    if (stopped() || !m_parts.waits.RandomPause())
        return StepResult::EndOfRun;
    return StepResult::NextPass;
}

} // namespace quor
