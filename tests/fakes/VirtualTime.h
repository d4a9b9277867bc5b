#pragma once

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Timers.h"

#include <QHash>
#include <QString>

#include <functional>
#include <map>

namespace quor::test {

// Thrown when virtual time runs past its horizon: a test whose bot waits for an event
// that never comes fails at once instead of hanging. Not a std::exception, so nothing
// in core can catch it by accident.
struct VirtualTimeExhausted {
    qint64 atMs;
};

// Virtual time for the core tests: one object is the clock, the event pump and the
// window's timers. Nothing sleeps: sleepUntil moves the clock to the deadline or to the
// next scheduled event (a timer expiry, a page finishing loading, a scripted action),
// fires that event and returns. Hours of game time take milliseconds.
class VirtualTime : public Clock, public EventPump, public Timers {
public:
    // Clock
    qint64 nowMs() const override { return m_now; }

    // EventPump: processEvents fires what is due now (not later events).
    void processEvents() override;
    void sleepUntil(qint64 deadlineMs) override;
    void wake() override { m_woken = true; }

    // Timers: a timer repeats every interval while enabled; enabling an enabled timer
    // changes nothing; a new interval restarts an enabled timer's count.
    void setHandler(const QString &name, std::function<void()> handler) override;
    void setInterval(const QString &name, int ms) override;
    int interval(const QString &name) const override;
    void setEnabled(const QString &name, bool enabled) override;
    bool isEnabled(const QString &name) const override;

    // Scripted events: run action when the clock reaches atMs (during a sleep or a pump).
    void at(qint64 atMs, std::function<void()> action);
    void after(qint64 delayMs, std::function<void()> action)
    {
        at(m_now + delayMs, std::move(action));
    }

    // Time past which a sleep throws VirtualTimeExhausted (default: 3 days).
    void setHorizon(qint64 ms) { m_horizon = ms; }
    // Fires the timer now, as if its interval had run out (the handler runs here).
    void fire(const QString &name);

    int sleepCount() const { return m_sleeps; }
    int firedCount(const QString &timer) const { return m_fired.value(timer); }

private:
    struct Timer {
        std::function<void()> handler;
        int interval = 1000;
        bool enabled = false;
        qint64 due = 0;
    };
    // The earliest pending event at or before limit: fires it and returns true.
    bool fireNext(qint64 limit);

    qint64 m_now = 0;
    qint64 m_horizon = 3LL * 24 * 3600 * 1000;
    bool m_woken = false;
    int m_sleeps = 0;
    quint64 m_sequence = 0;
    std::multimap<std::pair<qint64, quint64>, std::function<void()>> m_events;
    std::map<QString, Timer> m_timers;
    QHash<QString, int> m_fired;
};

} // namespace quor::test
