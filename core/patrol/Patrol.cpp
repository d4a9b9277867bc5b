#include "patrol/Patrol.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "context/BoundedWait.h"
#include "context/Waits.h"
#include "fights/FightWaits.h"
#include "patrol/PatrolPage.h"
#include "platform/NotifyByFlag.h"
#include "platform/Operator.h"
#include "platform/Rng.h"
#include "run/RunControl.h"
#include "settings/ControlValues.h"
#include "settings/Settings.h"
#include "stats/Statistics.h"

namespace quor {

namespace {

const QString NoWhistleMoney
    = QStringLiteral("У вас не хватает денег на свисток. А без свистка от");
const QString CountdownOver = QStringLiteral("id=patrol class=value timer=\"-1\"");
const QString AlleyTitle = QStringLiteral("<TITLE>Закоулки</TITLE>");
const QString AlleyTitleRunOut = QStringLiteral("<TITLE>[00:00:00] Закоулки</TITLE>");
const QString StillPatrolling = QStringLiteral(">Улизнуть с патрулирования<");
const QString TooLittleHealth = QStringLiteral("У вас слишком мало здоровья.<BR");
// The street magician's notice, up to the full stop after his name.
const QString MagicianNotice
    = QStringLiteral("<P rw=\"true\">Ваши действия привлекли уличного мага Акакия Фокусова");
constexpr int LevelForMetro = 5;

} // namespace

Patrol::Patrol(
    BotContext &ctx, const ControlValues &controls, FightWaits &waits, const Activity &goToMetro)
    : m_ctx(ctx)
    , m_controls(controls)
    , m_waits(waits)
    , m_goToMetro(goToMetro)
{ }

bool Patrol::PatrolChanceRoll()
{
    return m_ctx.rng.uniform(1, 100) <= (m_ctx.settings.DozorProcent + 1) * 10;
}

void Patrol::chooseDistrict()
{
    const int district = qMax(0, m_controls.index(QStringLiteral("PatrolRegion"))) + 1;
    if (!m_ctx.pageHas(PatrolPage::DistrictMarker(district)))
        return; // the form keeps the base district
    const QString number = QString::number(district);
    // A script that fails leaves the carousel as it is; the field still names the district.
    m_ctx.page.execScript(QStringLiteral("alleyInitCarousel(") + number + u')');
    m_ctx.actions.ClickOnLinkIDWithOutDelay(QStringLiteral("region-choose-arrow-right"));
    m_ctx.actions.WriteInField(QStringLiteral("region"), number);
}

StepResult Patrol::StartPatrol()
{
    const QString listName = PatrolPage::LengthListName(m_ctx.page.PageText());
    chooseDistrict();
    m_ctx.actions.SelectOptionIndex(listName, m_ctx.settings.DozorTime);
    m_ctx.actions.ClickOnDiv(QStringLiteral("#patrolForm"));
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    if (m_ctx.pageHas(NoWhistleMoney)) {
        if (m_ctx.settings.GoToMineAfterFight && m_ctx.state.MetroAllowed
            && m_ctx.state.character.CharacterLevel >= LevelForMetro && m_goToMetro) {
            const StepResult result = m_goToMetro();
            if (m_ctx.stopped())
                return StepResult::EndOfRun;
            return result == StepResult::GoOn ? StepResult::NextPass : result;
        }
        return m_waits.WaitForNextAttack();
    }
    return ResumePatrol();
}

StepResult Patrol::ResumePatrol()
{
    if (m_ctx.pageHas(MagicianNotice))
        return robCaravan();
    m_ctx.op.postHistory(QStringLiteral("Ждем окончания патруля."));
    return WaitPatrolEnd();
}

StepResult Patrol::robCaravan()
{
    m_ctx.actions.ClickOnLinkHREF(QStringLiteral("desert"));
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    m_ctx.actions.ClickOnDiv(QStringLiteral("desert/rob"));
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    const auto caravanMoney = PatrolPage::CaravanMoney(m_ctx.page.PageText());
    m_ctx.statistics.countDay(DayCount::CoinsWon, caravanMoney);
    m_ctx.statistics.robbedGold
        = Statistics::addSaturated(m_ctx.statistics.robbedGold, caravanMoney);
    m_ctx.statistics.refresh();
    return StepResult::NextPass;
}

StepResult Patrol::WaitPatrolEnd()
{
    const QString &text = m_ctx.page.PageText();
    BoundedWait wait(m_ctx, Waits::Patrol);
    wait.expectEndIn(PatrolPage::SecondsLeft(text));
    while (!text.contains(CountdownOver)) {
        m_ctx.page.Delay(2);
        m_ctx.page.GetHTMLCode();
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
        CarRaidCheck &raid = m_ctx.state.carRaid;
        if (raid.due()) {
            // The patrol goes on in the game; the gate resumes the wait.
            const StepResult result = raid.GoToBombCar();
            if (m_ctx.stopped())
                return StepResult::EndOfRun;
            return result == StepResult::GoOn ? StepResult::NextPass : result;
        }
        // The game refused the patrol (or ended it) for lack of health: no patrol ran, so
        // neither its end nor its pause follow. Tested before the alley titles, which an
        // alley page without a rest shows as well.
        if (text.contains(TooLittleHealth))
            return StepResult::NextPass;
        // The alleys' plain title ends the patrol once the page no longer offers to slip
        // away from it (a page that shows the patrol without its countdown goes on).
        if ((text.contains(AlleyTitle) && !text.contains(StillPatrolling))
            || text.contains(AlleyTitleRunOut) || PatrolPage::PatrolLineRunOut(text))
            break;
        wait.expectEndIn(PatrolPage::SecondsLeft(text));
        if (wait.overdue())
            return wait.giveUp();
    }
    return finished();
}

StepResult Patrol::finished()
{
    const Settings &settings = m_ctx.settings;
    m_ctx.statistics.countDay(DayCount::Patrols);
    NotifyByFlag(m_ctx.op, settings.FlagIfFinishedDozor, QStringLiteral("\r\rПатруль завершен"));
    m_ctx.op.postHistory(QStringLiteral("Активирована задержка после патруля."));
    m_ctx.page.Delay(m_ctx.rng.uniform(settings.DelayForAfterDozor, settings.DelayForAfterDozorTo));
    if (m_ctx.stopped() || !m_waits.RandomPause())
        return StepResult::EndOfRun;
    return StepResult::NextPass;
}

} // namespace quor
