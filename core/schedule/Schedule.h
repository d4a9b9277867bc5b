#pragma once

#include "settings/Settings.h"

#include <QString>
#include <QTime>

#include <functional>

namespace quor {

class Clock;
class Cycle;
class EventPump;
class Operator;
class PowerControl;
class Timers;
class WallClock;

// One daily schedule of the pages "Таймер" and "Таймер2": at its hour and minute it
// performs its checked actions in a fixed order — shut the computer down, the popup, the
// sound, Stop, the three start commands, closing the program — with its own timer off
// meanwhile. A start command returns only when its run ends, so the later actions wait
// for that run, and the schedule's timer stays off while it lasts.
//
// It fires when the clock enters its minute while the program runs: a tick that finds
// the clock in the minute fires when the previous tick (or, for the first tick, the
// program's start) found it outside — also when that tick comes late in the minute (a
// busy moment, a machine waking from sleep) —, and never twice in one minute. A program
// started inside the minute does not fire it then (a schedule that closes the program
// would close it as it opens), nor does a time set to the minute the clock is in. An
// hour above 23 or a minute above 59 never matches.
class Schedule {
public:
    // The schedule's options in the settings record.
    struct Options {
        qint32 Settings::*hour;
        qint32 Settings::*minute;
        bool Settings::*closeApp;
        bool Settings::*popup;
        bool Settings::*stopBot;
        bool Settings::*playSound;
        bool Settings::*startBot;
        bool Settings::*shutDown;
        bool Settings::*startMetroOnly;
        bool Settings::*startJobOnly;
    };
    static const Options First; // "Таймер": TimerHour, TimerMin, TimerCloseApp, ...
    static const Options Second; // "Таймер2": Timer2Hour, ...

    // What the schedules act on besides the bot's cycle.
    struct Parts {
        const Settings &settings;
        Timers &timers;
        const WallClock &wallClock;
        const Clock &clock;
        EventPump &pump;
        Operator &op;
        Cycle &cycle;
        PowerControl &power;
        // Ends the program at once, without saving the settings.
        std::function<void()> closeProgram;
        // A message box with its own title (the failing call) and text ("Exit Error").
        std::function<void(const QString &title, const QString &text)> errorBox;
    };

    Schedule(QString timerName, Options options, Parts &parts);

    // The timer's tick: true when it performed the schedule.
    bool tick();
    // The checked actions, in their order (the tick calls it in the schedule's minute).
    void perform();
    // A start box is checked and the time can come: the schedule will start the bot.
    bool startsBot() const;

    const QString &timerName() const { return m_timerName; }

private:
    bool timeIsValid() const;
    bool isInMinute(const QTime &time) const;
    void waitOneSecond();

    QString m_timerName;
    Options m_options;
    Parts &m_parts;
    QTime m_lastSeen; // the clock at the last tick, or when the schedule was made
};

} // namespace quor
