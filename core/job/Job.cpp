/*
 * Runs restaurant shifts and deals with an injury, as two steps of the pass ladder. A step either
 * returns GoOn or clicks its way through and returns a result that ends the pass. Both steps can
 * lead to StartShift, which goes straight into WaitShiftEnd; that wait can also be entered alone
 * while a shift is running. Stop is tested after clicks and delays and becomes EndOfRun.
 */
#include "job/Job.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "context/BoundedWait.h"
#include "context/Waits.h"
#include "fights/FightWaits.h"
#include "platform/NotifyByFlag.h"
#include "platform/Operator.h"
#include "platform/Rng.h"
#include "reading/CharacterReader.h"
#include "run/RunControl.h"
#include "settings/Settings.h"
#include "stats/Statistics.h"

namespace quor {

namespace {

const QString Injury = QStringLiteral(">Травма</H2>");
const QString ShiftRunOut = QStringLiteral("[00:00:00] ШаурБургерс");
constexpr int HoneyForTreatment = 5;
constexpr int LevelForJob = 2;

// Turns GoOn from a nested activity into NextPass, so that the later steps of this pass do not run
// on whatever page the activity left behind.
StepResult passEnded(StepResult result)
{
    return result == StepResult::GoOn ? StepResult::NextPass : result;
}

} // namespace

// goToMetro is kept by reference and tested for emptiness at each injury, so the caller's function
// object must outlive the job and may be filled after construction.
Job::Job(BotContext &ctx, FightWaits &waits, const Activity &goToMetro)
    : m_ctx(ctx)
    , m_waits(waits)
    , m_goToMetro(goToMetro)
{ }

void Job::addTo(PassLadder &ladder)
{
    ladder.add(
        11, QStringLiteral("injury"), [this] { return InjuryCheck(); }, QStringLiteral("Травма"));
    ladder.add(
        15, QStringLiteral("job"), [this] { return JobStep(); },
        QStringLiteral("Работа в шаурбургерсе"));
}

// False means stopped. The callers chain the calls with ||, so the first false skips all later
// clicks.
bool Job::clickAndGoOn(const std::function<void()> &click)
{
    click();
    return !m_ctx.stopped();
}

StepResult Job::InjuryCheck()
{
    if (!m_ctx.pageHas(Injury))
        return StepResult::GoOn;
    m_ctx.op.postHistory(QStringLiteral("Обнаружена травма."));
    m_ctx.reader.GetMed();
    ElementActions &actions = m_ctx.actions;
    // With 5 honey and TreatInjuries on, the injury is treated; with 4, the choice falls to
    // FlagIfInjury below.
    if (m_ctx.state.character.Honey >= HoneyForTreatment && m_ctx.settings.TreatInjuries) {
        if (!clickAndGoOn([&] { actions.ClickOnLink(QStringLiteral("home")); })
            || !clickAndGoOn([&] { actions.ClickOnLinkHREF(QStringLiteral("home/travma")); }))
            return StepResult::EndOfRun;
        return StepResult::NextPass;
    }
    // This shift starts whatever the money and level are; only JobStep tests those.
    if (m_ctx.settings.FlagIfInjury != 0)
        return StartShift();
    // The metro, whatever its own options say; until it exists, the pass goes on.
    if (!m_goToMetro)
        return StepResult::GoOn;
    const StepResult result = m_goToMetro();
    return m_ctx.stopped() ? StepResult::EndOfRun : passEnded(result);
}

StepResult Job::JobStep()
{
    const Settings &settings = m_ctx.settings;
    const Character &character = m_ctx.state.character;
    // The money must be strictly below the limit: with a limit of 1000, 999 starts a shift and
    // 1000 does not.
    if (settings.WorkInShayrb && character.Gold < settings.GoldForWorkShayrb
        && character.CharacterLevel >= LevelForJob)
        return StartShift();
    return StepResult::GoOn;
}

StepResult Job::StartShift()
{
    ElementActions &actions = m_ctx.actions;
    m_ctx.op.postHistory(QStringLiteral("Устраиваемся на работу в шаурбургерс"));
    if (!clickAndGoOn([&] { actions.ClickOnLink(QStringLiteral("square")); })
        || !clickAndGoOn([&] { actions.ClickOnLinkHREF(QStringLiteral("aurbu")); })
        || !clickAndGoOn([&] {
               actions.SelectOptionIndex(QStringLiteral("time"), m_ctx.settings.TimeWorkInShayrb);
           })
        || !clickAndGoOn([&] { actions.ClickOnDiv(QStringLiteral("#workForm")); }))
        return StepResult::EndOfRun;
    return WaitShiftEnd();
}

StepResult Job::WaitShiftEnd()
{
    m_ctx.op.postHistory(QStringLiteral("Ожидание завершения рабочей смены"));
    BoundedWait wait(m_ctx, Waits::Shift);
    wait.expectEndFromTitle();
    // Tested before the first delay, so a shift that has already run out is finished without
    // polling.
    while (!m_ctx.pageHas(ShiftRunOut)) {
        m_ctx.page.Delay(2);
        m_ctx.page.GetHTMLCode();
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
        CarRaidCheck &raid = m_ctx.state.carRaid;
        // Leaving for the raid skips the count, the notice and the pause below; they belong to a
        // wait that saw the countdown run out.
        if (raid.due()) {
            // The shift goes on in the game; the alley steps resume the wait.
            const StepResult result = raid.GoToBombCar();
            return m_ctx.stopped() ? StepResult::EndOfRun : passEnded(result);
        }
        wait.expectEndFromTitle();
        if (wait.overdue())
            return wait.giveUp();
    }
    const Settings &settings = m_ctx.settings;
    m_ctx.statistics.countDay(DayCount::Shifts);
    NotifyByFlag(m_ctx.op, settings.FlagIfFinishedWorkOnFarm,
        QStringLiteral("\r\rРабота в шаурбургерсе завершена"));
    m_ctx.op.postHistory(QStringLiteral("Работа в шаурбургерсе завершена"));
    m_ctx.op.postHistory(
        QStringLiteral("Активирована задержка при завершении работы в шаурбургерсе."));
    m_ctx.page.Delay(m_ctx.rng.uniform(settings.DelayForEndWork, settings.DelayForEndWorkTo));
    // Stop is tested before the extra pause, so that none begins after it, and again afterwards
    // for a Stop pressed meanwhile.
    if (m_ctx.stopped() || !m_waits.RandomPause() || m_ctx.stopped())
        return StepResult::EndOfRun;
    return StepResult::NextPass;
}

} // namespace quor
