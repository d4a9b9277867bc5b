#include "carraid/CarRaid.h"

#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "carraid/CarPage.h"
#include "platform/Operator.h"
#include "platform/Timers.h"
#include "run/CarRaidCheck.h"
#include "run/RunControl.h"
#include "settings/Settings.h"

namespace quor {

namespace {

// Set at construction, while the timer is disabled; arm replaces it before enabling the timer.
constexpr int UnarmedMs = 3600000;
constexpr int TripRunningMs = 300000;
constexpr int RefuelRetryMs = 1800000;

} // namespace

CarRaid::CarRaid(BotContext &ctx)
    : m_ctx(ctx)
{
    m_ctx.timers.setHandler(TimerName, [this] {
        BombAllowed = true;
        m_ctx.timers.setEnabled(TimerName, false);
    });
    m_ctx.timers.setInterval(TimerName, UnarmedMs);
    m_ctx.timers.setEnabled(TimerName, false);
}

void CarRaid::addTo(PassLadder &ladder)
{
    ladder.add(
        6, QStringLiteral("car raid"), [this] { return step(); },
        QStringLiteral("Бомбление машин"));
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
    const bool due = m_ctx.page.RaidDay() && m_ctx.settings.BombCar && BombAllowed;
    if (due)
        m_ctx.postDeveloper(QStringLiteral("$Нужно идти бомбить."));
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
    return visited == Visit::Stopped || m_ctx.stopped() ? StepResult::EndOfRun
                                                        : StepResult::NextPass;
}

CarRaid::Visit CarRaid::visit()
{
    using namespace CarPage;
    const Settings &settings = m_ctx.settings;
    ElementActions &actions = m_ctx.actions;
    BombAllowed = false;
    m_ctx.timers.setEnabled(TimerName, false);

    m_ctx.op.postHistory(QStringLiteral("Едем бомбить."));
    actions.ClickOnLinkHREF(QStringLiteral("/arbat/"));
    if (m_ctx.stopped())
        return Visit::Stopped;
    if (!m_ctx.pageHas(SomeButtonDisabled)) {
        actions.ClickDivClassC(QStringLiteral("Бонус"), 0);
        if (m_ctx.stopped())
            return Visit::Stopped;
    }
    if (settings.StopBombCarAfter) {
        m_ctx.postDeveloper(
            QStringLiteral("$Баллов набрано: ") + pointsText(m_ctx.page.PageText()));
        if (points(m_ctx.page.PageText()) >= settings.StopBombCarValue) {
            m_ctx.op.postHistory(QStringLiteral("Уже достаточно набрано балов."));
            return Visit::Done;
        }
    }
    if (!m_ctx.pageHas(OnTheWay) && !m_ctx.pageHas(TripButton)) {
        m_ctx.op.postHistory(QStringLiteral("День бомбилы завершен."));
        m_ctx.page.setRaidDay(false);
        return Visit::Done;
    }
    if (m_ctx.pageHas(OnTheWay)) {
        m_ctx.op.postHistory(QStringLiteral("Уже в пути"));
        arm(TripRunningMs);
        return Visit::Done;
    }
    if (!chooseCar())
        return Visit::Stopped;
    actions.ClickDivClassC(TripButton, 0);
    if (m_ctx.stopped())
        return Visit::Stopped;
    if (m_ctx.pageHas(EmptyTank)) {
        m_ctx.op.postHistory(QStringLiteral("Нужна заправка"));
        chooseCar(); // the choice again, whatever Stop says: the refuel tests it
        return refuel();
    }
    if (!m_ctx.pageHas(OnTheWay)) {
        giveUp(QStringLiteral("Не удалось побомбить."));
        return Visit::Done;
    }
    m_ctx.postDeveloper(
        QStringLiteral("$Секунд до завершения пути: ") + tripSecondsText(m_ctx.page.PageText()));
    arm(secondsToMs(tripSeconds(m_ctx.page.PageText())));
    return Visit::Done;
}

bool CarRaid::chooseCar()
{
    const Settings &settings = m_ctx.settings;
    if (!settings.BombCarSelectAllow || !m_ctx.pageHas(CarPage::OtherCar))
        return true;
    m_ctx.actions.ClickOnDiv(QStringLiteral("cars-trip-choose"));
    if (m_ctx.stopped())
        return false;
    // The link number BombCarSelect, counted from 0, among those of the cars.
    m_ctx.actions.ClickOnLinkHREFIndexWithOutWait(
        QStringLiteral("/automobile/car/"), settings.BombCarSelect);
    return !m_ctx.stopped();
}

CarRaid::Visit CarRaid::refuel()
{
    if (!m_ctx.settings.RefuelCar) {
        giveUp(QStringLiteral("Заправка отключена."));
        return Visit::Done;
    }
    ElementActions &actions = m_ctx.actions;
    actions.ClickOnLinkHREF(QStringLiteral("/automobile/car"));
    if (m_ctx.stopped())
        return Visit::Stopped;
    actions.ClickDivClassC(QStringLiteral("Заправка -"), 0);
    if (m_ctx.stopped())
        return Visit::Stopped;
    if (m_ctx.pageHas(CarPage::TankFull))
        return Visit::Again; // a new visit with a full tank
    refuelFailed();
    return Visit::Done;
}

void CarRaid::refuelFailed()
{
    m_ctx.op.postHistory(QStringLiteral("Заправить не удалось, повторная попытка ~30мин."));
    arm(RefuelRetryMs);
}

void CarRaid::arm(int ms)
{
    m_ctx.timers.setInterval(TimerName, ms);
    m_ctx.timers.setEnabled(TimerName, true);
}

void CarRaid::giveUp(const QString &message)
{
    m_ctx.op.postHistory(message);
    BombAllowed = false;
    m_ctx.timers.setEnabled(TimerName, false);
}

} // namespace quor
