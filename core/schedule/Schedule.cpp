#include "schedule/Schedule.h"

#include "cycle/Cycle.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Operator.h"
#include "platform/PowerControl.h"
#include "platform/Timers.h"
#include "platform/WallClock.h"

#include <QTime>

namespace quor {

// The entries are matched to Options by position. The eight boxes share one type, so swapping two
// of them still compiles and triggers the wrong action.
const Schedule::Options Schedule::First { &Settings::TimerHour, &Settings::TimerMin,
    &Settings::TimerCloseApp, &Settings::TimerPopupMSg, &Settings::TimerStopBot,
    &Settings::TimerPlaySound, &Settings::TimerStartBot, &Settings::TimerShutDownComp,
    &Settings::TimerStartBotOnlyMine, &Settings::TimerStartBotOnlyFarm };

const Schedule::Options Schedule::Second { &Settings::Timer2Hour, &Settings::Timer2Min,
    &Settings::Timer2CloseApp, &Settings::Timer2PopupMSg, &Settings::Timer2StopBot,
    &Settings::Timer2PlaySound, &Settings::Timer2StartBot, &Settings::Timer2ShutDownComp,
    &Settings::Timer2StartBotOnlyMine, &Settings::Timer2StartBotOnlyFarm };

Schedule::Schedule(QString timerName, Options options, Parts &parts)
    : m_timerName(std::move(timerName))
    , m_options(options)
    , m_parts(parts)
    , m_lastSeen(parts.wallClock.localTime())
{ }

bool Schedule::isInMinute(const QTime &time) const
{
    return timeIsValid() && time.isValid() && time.hour() == m_parts.settings.*m_options.hour
        && time.minute() == m_parts.settings.*m_options.minute;
}

bool Schedule::timeIsValid() const
{
    const qint32 hour = m_parts.settings.*m_options.hour;
    const qint32 minute = m_parts.settings.*m_options.minute;
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

bool Schedule::startsBot() const
{
    const Settings &settings = m_parts.settings;
    return timeIsValid()
        && (settings.*m_options.startBot || settings.*m_options.startMetroOnly
            || settings.*m_options.startJobOnly);
}

bool Schedule::tick()
{
    // The clock must have entered the minute since the last look at it (the previous tick,
    // or the program's start): a start inside the minute does not fire, a tick that comes
    // late inside it does.
    const QTime now = m_parts.wallClock.localTime();
    const bool entered = isInMinute(now) && !isInMinute(m_lastSeen);
    m_lastSeen = now;
    if (!entered)
        return false;
    perform();
    return true;
}

void Schedule::perform()
{
    // The options as they are now: a run started below may save edited settings, and the
    // later actions still belong to this firing.
    const Settings options = m_parts.settings;
    const auto on = [&options](bool Settings::*box) { return options.*box; };
    Cycle &cycle = m_parts.cycle;

    m_parts.timers.setEnabled(m_timerName, false);
    if (on(m_options.shutDown)) {
        // A copy for the callback, which then does not depend on this object.
        auto errorBox = m_parts.errorBox;
        m_parts.power.powerOff([errorBox](const QString &call) {
            if (errorBox)
                errorBox(call + QStringLiteral(" Failed"), QStringLiteral("Exit Error"));
        });
    }
    if (on(m_options.popup))
        m_parts.op.popup(QStringLiteral("\r\rСообщение по таймеру в %1:%2")
                             .arg(options.*m_options.hour)
                             .arg(options.*m_options.minute));
    if (on(m_options.playSound))
        m_parts.op.playSound();
    if (on(m_options.stopBot))
        cycle.Stop();
    // With several start boxes checked the runs follow one another in this order, each start first
    // stopping a run still in progress.
    if (on(m_options.startBot)) {
        if (cycle.isRunning())
            cycle.Stop();
        cycle.StartFullCycle();
    }
    if (on(m_options.startMetroOnly)) {
        if (cycle.isRunning())
            cycle.Stop();
        cycle.StartMetroOnly();
    }
    if (on(m_options.startJobOnly)) {
        if (cycle.isRunning())
            cycle.Stop();
        cycle.StartJobOnly();
    }
    if (on(m_options.closeApp)) {
        // The program ends: nothing of the schedule is left to do.
        if (m_parts.closeProgram)
            m_parts.closeProgram();
        return;
    }
    waitOneSecond();
    m_parts.timers.setEnabled(m_timerName, true);
}

void Schedule::waitOneSecond()
{
    // The full second, also when the Stop flag is set: the window stays responsive.
    const qint64 deadline = m_parts.clock.nowMs() + 1000;
    // A sleepUntil that returns early does not shorten the wait: the clock is read again.
    while (m_parts.clock.nowMs() < deadline)
        m_parts.pump.sleepUntil(deadline);
}

} // namespace quor
