/*
 * Treats an injury and earns money by a work shift, as two steps of the pass. InjuryCheck picks
 * honey, a shift or the metro, in that order; JobStep starts a shift when the money is low. Both
 * reach the work through StartShift, which ends in WaitShiftEnd, a polling loop on the page text.
 * Once an activity has taken the browser elsewhere, the steps answer NextPass rather than GoOn,
 * and Stop turns the answer into EndOfRun.
 */
#include "job/Job.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "cycle/RunControl.h"
#include "fights/FightWaits.h"
#include "platform/NotifyByFlag.h"
#include "platform/Operator.h"
#include "platform/Rng.h"
#include "reading/CharacterReader.h"
#include "settings/Settings.h"

namespace quor {

namespace {

const QString Injury = QStringLiteral(">Травма</H2>");
const QString ShiftRunOut = QStringLiteral("[00:00:00] ШаурБургерс");
constexpr int HoneyForTreatment = 5;
constexpr int LevelForJob = 2;

StepResult passEnded(StepResult result)
{
    // GoOn would let the later steps of this pass run on whatever page the activity left behind,
    // so it becomes NextPass; other results stay as they are.
    return result == StepResult::GoOn ? StepResult::NextPass : result;
}

} // namespace

Job::Job(Parts parts)
    : m_parts(parts)
{ }

void Job::addTo(PassLadder &ladder)
{
    // The steps capture this, so the Job must live as long as the ladder can call them.
    ladder.add(11, QStringLiteral("injury"), [this] { return InjuryCheck(); });
    ladder.add(15, QStringLiteral("job"), [this] { return JobStep(); });
}

bool Job::stopped() const
{
    return m_parts.run.stopRequested();
}

bool Job::pageHas(const QString &marker) const
{
    return m_parts.page.PageText().contains(marker);
}

bool Job::clickAndGoOn(const std::function<void()> &click)
{
    click();
    // False means Stop. Callers chain the clicks with ||, so the first false keeps the following
    // clicks from being made.
    return !stopped();
}

StepResult Job::InjuryCheck()
{
    if (!pageHas(Injury))
        return StepResult::GoOn;
    m_parts.op.postHistory(QStringLiteral("Обнаружена травма."));
    m_parts.reader.GetMed();
    ElementActions &actions = m_parts.actions;
    // Honey of exactly 5 is enough; with 4, or with the treatment switched off, the choice falls
    // to the shift or the metro.
    if (m_parts.state.character.Honey >= HoneyForTreatment && m_parts.settings.TreatInjuries) {
        if (!clickAndGoOn([&] { actions.ClickOnLink(QStringLiteral("home")); })
            || !clickAndGoOn([&] { actions.ClickOnLinkHREF(QStringLiteral("home/travma")); }))
            return StepResult::EndOfRun;
        return StepResult::NextPass;
    }
    // Unlike JobStep, this way into a shift asks for neither a level nor a lack of money.
    if (m_parts.settings.FlagIfInjury != 0)
        return StartShift();
    // The metro, whatever its own options say; until it exists, the pass goes on.
    if (!m_parts.goToMetro)
        return StepResult::GoOn;
    const StepResult result = m_parts.goToMetro();
    return stopped() ? StepResult::EndOfRun : passEnded(result);
}

StepResult Job::JobStep()
{
    const Settings &settings = m_parts.settings;
    const Character &character = m_parts.state.character;
    // Strictly below: with GoldForWorkShayrb at 1000, 999 coins start a shift and 1000 do not.
    if (settings.WorkInShayrb && character.Gold < settings.GoldForWorkShayrb
        && character.CharacterLevel >= LevelForJob)
        return StartShift();
    return StepResult::GoOn;
}

StepResult Job::StartShift()
{
    ElementActions &actions = m_parts.actions;
    m_parts.op.postHistory(QStringLiteral("Устраиваемся на работу в шаурбургерс"));
    if (!clickAndGoOn([&] { actions.ClickOnLink(QStringLiteral("square")); })
        || !clickAndGoOn([&] { actions.ClickOnLinkHREF(QStringLiteral("aurbu")); })
        || !clickAndGoOn([&] {
               actions.SelectOptionIndex(QStringLiteral("time"), m_parts.settings.TimeWorkInShayrb);
           })
        || !clickAndGoOn([&] { actions.ClickOnDiv(QStringLiteral("#workForm")); }))
        return StepResult::EndOfRun;
    return WaitShiftEnd();
}

StepResult Job::WaitShiftEnd()
{
    m_parts.op.postHistory(QStringLiteral("Ожидание завершения рабочей смены"));
    // The page is tested before the first delay, so a wait entered on a finished shift ends
    // without polling.
    while (!pageHas(ShiftRunOut)) {
        m_parts.page.Delay(2);
        m_parts.page.GetHTMLCode();
        if (stopped())
            return StepResult::EndOfRun;
        CarRaidCheck &raid = m_parts.state.carRaid;
        // Tested on every round, so a raid that falls due interrupts the wait instead of being
        // held back until the shift is over.
        if (raid.due()) {
            // The shift goes on in the game; the alley steps resume the wait.
            const StepResult result = raid.GoToBombCar();
            return stopped() ? StepResult::EndOfRun : passEnded(result);
        }
    }
    const Settings &settings = m_parts.settings;
    NotifyByFlag(m_parts.op, settings.FlagIfFinishedWorkOnFarm,
        QStringLiteral("\r\rРабота в шаурбургерсе завершена"));
    m_parts.op.postHistory(QStringLiteral("Работа в шаурбургерсе завершена"));
    m_parts.op.postHistory(
        QStringLiteral("Активирована задержка при завершении работы в шаурбургерсе."));
    m_parts.page.Delay(m_parts.rng.uniform(settings.DelayForEndWork, settings.DelayForEndWorkTo));
    // Stop is tested before the pause so as not to begin it, and again after it; a false from
    // RandomPause also ends the run.
    if (stopped() || !m_parts.waits.RandomPause() || stopped())
        return StepResult::EndOfRun;
    return StepResult::NextPass;
}

} // namespace quor
