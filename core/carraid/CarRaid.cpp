/*
 * Runs a visit to the taxi stand as a chain of clicks, looking for markers in the page text to
 * decide what comes next. CheckBombCar tells whether a raid is due; GoToBombCar then calls visit,
 * which clears BombAllowed before its first click. What follows depends on the timer: an armed
 * BombCarTimer sets BombAllowed again, while a visit that leaves it disabled allows no other until
 * resetForRun. Stop is tested after clicks, since it may be pressed while one lasts.
 */
#include "carraid/CarRaid.h"

#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "carraid/CarPage.h"
#include "cycle/CarRaidCheck.h"
#include "cycle/RunControl.h"
#include "platform/Operator.h"
#include "platform/Timers.h"
#include "settings/Settings.h"

namespace quor {

namespace {

// Set at construction, while the timer is disabled; arm replaces it before enabling the timer.
constexpr int UnarmedMs = 3600000;
constexpr int TripRunningMs = 300000;
constexpr int RefuelRetryMs = 1800000;

} // namespace

CarRaid::CarRaid(Parts parts)
    : m_parts(parts)
{
    // The timer repeats while enabled, so the handler turns it off after one expiry.
    m_parts.timers.setHandler(TimerName, [this] {
        BombAllowed = true;
        m_parts.timers.setEnabled(TimerName, false);
    });
    m_parts.timers.setInterval(TimerName, UnarmedMs);
    m_parts.timers.setEnabled(TimerName, false);
}

void CarRaid::addTo(PassLadder &ladder)
{
    ladder.add(6, QStringLiteral("car raid"), [this] { return step(); });
}

void CarRaid::fill(CarRaidCheck &check)
{
    check.CheckBombCar = [this] { return CheckBombCar(); };
    check.GoToBombCar = [this] { return GoToBombCar(); };
}

void CarRaid::resetForRun()
{
    BombAllowed = true;
}

bool CarRaid::CheckBombCar() const
{
    const bool due = m_parts.page.RaidDay() && m_parts.settings.BombCar && BombAllowed;
    if (due)
        postDeveloper(QStringLiteral("$Нужно идти бомбить."));
    return due;
}

StepResult CarRaid::step()
{
    return CheckBombCar() ? GoToBombCar() : StepResult::GoOn;
}

StepResult CarRaid::GoToBombCar()
{
    Visit visited = visit();
    // One new visit after a refuel: a tank still empty after "full" (another car was
    // filled) waits for the retry instead of sending the car round the stand for ever.
    if (visited == Visit::Again)
        visited = visit();
    if (visited == Visit::Again)
        refuelFailed();
    // The flag is tested besides the result because a visit can return Done although Stop was
    // pressed, as when the second chooseCar is stopped and refuelling is off.
    return visited == Visit::Stopped || stopped() ? StepResult::EndOfRun : StepResult::NextPass;
}

CarRaid::Visit CarRaid::visit()
{
    using namespace CarPage;
    const Settings &settings = m_parts.settings;
    ElementActions &actions = m_parts.actions;
    BombAllowed = false;
    m_parts.timers.setEnabled(TimerName, false);

    m_parts.op.postHistory(QStringLiteral("Едем бомбить."));
    actions.ClickOnLinkHREF(QStringLiteral("/arbat/"));
    if (stopped())
        return Visit::Stopped;
    if (!pageHas(SomeButtonDisabled)) {
        actions.ClickDivClassC(QStringLiteral("Бонус"), 0);
        if (stopped())
            return Visit::Stopped;
    }
    if (settings.StopBombCarAfter) {
        postDeveloper(QStringLiteral("$Баллов набрано: ") + pointsText(m_parts.page.PageText()));
        // Unreadable points count as 0. With a limit of 100, 99 points let the visit go on and 100
        // end it with the timer off, so no visit follows until a start.
        if (points(m_parts.page.PageText()) >= settings.StopBombCarValue) {
            m_parts.op.postHistory(QStringLiteral("Уже достаточно набрано балов."));
            return Visit::Done;
        }
    }
    // Neither a running trip nor a trip button: the day is over, and clearing RaidDay keeps
    // CheckBombCar false even when a start sets BombAllowed.
    if (!pageHas(OnTheWay) && !pageHas(TripButton)) {
        m_parts.op.postHistory(QStringLiteral("День бомбилы завершен."));
        m_parts.page.setRaidDay(false);
        return Visit::Done;
    }
    if (pageHas(OnTheWay)) {
        m_parts.op.postHistory(QStringLiteral("Уже в пути"));
        // The remaining time of a trip found running is not read; the stand is simply visited
        // again after 5 minutes.
        arm(TripRunningMs);
        return Visit::Done;
    }
    if (!chooseCar())
        return Visit::Stopped;
    actions.ClickDivClassC(TripButton, 0);
    if (stopped())
        return Visit::Stopped;
    if (pageHas(EmptyTank)) {
        m_parts.op.postHistory(QStringLiteral("Нужна заправка"));
        chooseCar(); // the choice again, whatever Stop says: the refuel tests it
        return refuel();
    }
    if (!pageHas(OnTheWay)) {
        giveUp(QStringLiteral("Не удалось побомбить."));
        return Visit::Done;
    }
    postDeveloper(
        QStringLiteral("$Секунд до завершения пути: ") + tripSecondsText(m_parts.page.PageText()));
    // A reading of 600 arms 600000 ms. An unreadable one arms 1020000 seconds, nearly 12 days, so
    // in practice the next visit waits for a new start.
    arm(secondsToMs(tripSeconds(m_parts.page.PageText())));
    return Visit::Done;
}

// True does not mean that a car was chosen: with the option off or no such offer on the page, the
// trip goes on without a choice.
bool CarRaid::chooseCar()
{
    const Settings &settings = m_parts.settings;
    if (!settings.BombCarSelectAllow || !pageHas(CarPage::OtherCar))
        return true;
    m_parts.actions.ClickOnDiv(QStringLiteral("cars-trip-choose"));
    if (stopped())
        return false;
    // The link number BombCarSelect, counted from 0, among those of the cars.
    m_parts.actions.ClickOnLinkHREFIndexWithOutWait(
        QStringLiteral("/automobile/car/"), settings.BombCarSelect);
    return !stopped();
}

// When this returns Done, the next visit is already settled: giveUp allows none, refuelFailed arms
// the retry.
CarRaid::Visit CarRaid::refuel()
{
    if (!m_parts.settings.RefuelCar) {
        giveUp(QStringLiteral("Заправка отключена."));
        return Visit::Done;
    }
    ElementActions &actions = m_parts.actions;
    actions.ClickOnLinkHREF(QStringLiteral("/automobile/car"));
    if (stopped())
        return Visit::Stopped;
    actions.ClickDivClassC(QStringLiteral("Заправка -"), 0);
    if (stopped())
        return Visit::Stopped;
    if (pageHas(CarPage::TankFull))
        return Visit::Again; // a new visit with a full tank
    refuelFailed();
    return Visit::Done;
}

void CarRaid::refuelFailed()
{
    m_parts.op.postHistory(QStringLiteral("Заправить не удалось, повторная попытка ~30мин."));
    arm(RefuelRetryMs);
}

void CarRaid::arm(int ms)
{
    m_parts.timers.setInterval(TimerName, ms);
    m_parts.timers.setEnabled(TimerName, true);
}

void CarRaid::giveUp(const QString &message)
{
    m_parts.op.postHistory(message);
    BombAllowed = false;
    m_parts.timers.setEnabled(TimerName, false);
}

bool CarRaid::stopped() const
{
    return m_parts.run.stopRequested();
}

bool CarRaid::pageHas(const QString &marker) const
{
    return m_parts.page.PageText().contains(marker);
}

void CarRaid::postDeveloper(const QString &line) const
{
    if (m_parts.settings.DeveloperMode)
        m_parts.op.postHistory(line);
}

} // namespace quor
