#pragma once

#include "schedule/Schedule.h"

namespace quor {

// The two daily schedules and their timers, all running from the program's start:
// `BBotTimer` and `BBotTimer2` tick every 500 ms; `WaitEnebledBBotTimer` fires once, three
// minutes after the start, and switches `BBotTimer` on (also while the first schedule
// waits for a run it started) and itself off.
class Schedules {
public:
    static const QString FirstTimer; // "BBotTimer"
    static const QString SecondTimer; // "BBotTimer2"
    static const QString RearmTimer; // "WaitEnebledBBotTimer"
    static constexpr int TickMs = 500;
    static constexpr int RearmMs = 180000;

    explicit Schedules(Schedule::Parts parts);
    Schedules(const Schedules &) = delete; // the schedules keep a reference to the parts
    Schedules &operator=(const Schedules &) = delete;

    // Gives the timers their handlers and switches them on: the program has started.
    void begin();

    // Either schedule will start the bot at its time.
    bool startBot() const { return m_first.startsBot() || m_second.startsBot(); }

    Schedule &first() { return m_first; }
    Schedule &second() { return m_second; }

private:
    Schedule::Parts m_parts;
    Schedule m_first;
    Schedule m_second;
};

} // namespace quor
