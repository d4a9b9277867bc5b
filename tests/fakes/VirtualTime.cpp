/*
 * Simulates time by jumping from one due event to the next. Both processEvents() and sleepUntil()
 * go through fireNext(), which picks the earliest scripted action or enabled timer, moves the
 * clock and runs it.
 */
#include "VirtualTime.h"

#include <limits>

namespace quor::test {

void VirtualTime::processEvents()
{
    // A repeating timer cannot keep this loop going at a standing clock, because its next expiry
    // is at least 1 ms later.
    while (fireNext(m_now)) { }
}

void VirtualTime::sleepUntil(qint64 deadlineMs)
{
    ++m_sleeps;
    // A wake that came before the sleep ends it at once, with the clock unmoved.
    if (m_woken) {
        m_woken = false;
        return;
    }
    // One sleep fires at most one event. A wake raised by that event is used up here, since the
    // sleep returns anyway.
    if (fireNext(deadlineMs)) {
        m_woken = false;
        return;
    }
    if (deadlineMs > m_horizon)
        throw VirtualTimeExhausted { deadlineMs };
    m_now = std::max(m_now, deadlineMs);
}

bool VirtualTime::fireNext(qint64 limit)
{
    qint64 eventDue = std::numeric_limits<qint64>::max();
    if (!m_events.empty())
        eventDue = m_events.begin()->first.first;
    const QString *timerName = nullptr;
    qint64 timerDue = std::numeric_limits<qint64>::max();
    for (auto &[name, timer] : m_timers) {
        if (timer.enabled && timer.due < timerDue) {
            timerDue = timer.due;
            timerName = &name;
        }
    }
    const qint64 due = std::min(eventDue, timerDue);
    if (due > limit)
        return false;
    if (due > m_horizon)
        throw VirtualTimeExhausted { due };
    // An overdue event must not turn the clock back.
    m_now = std::max(m_now, due);

    // On a tie the scripted action goes first; actions due together run in the order they were
    // added.
    if (eventDue <= timerDue) {
        auto action = std::move(m_events.begin()->second);
        m_events.erase(m_events.begin());
        action();
    } else {
        const QString name = *timerName;
        Timer &timer = m_timers[name];
        // Set before the handler runs, so a handler that changes its own interval or sleeps again
        // finds the next expiry in place.
        timer.due = m_now + std::max(timer.interval, 1);
        ++m_fired[name];
        const auto handler = timer.handler; // may replace itself while it runs
        if (handler)
            handler();
    }
    return true;
}

void VirtualTime::setHandler(const QString &name, std::function<void()> handler)
{
    m_timers[name].handler = std::move(handler);
}

void VirtualTime::setInterval(const QString &name, int ms)
{
    Timer &timer = m_timers[name];
    if (timer.interval == ms)
        return;
    timer.interval = ms;
    if (timer.enabled)
        timer.due = m_now + std::max(ms, 1);
}

int VirtualTime::interval(const QString &name) const
{
    auto it = m_timers.find(name);
    return it == m_timers.end() ? 1000 : it->second.interval;
}

void VirtualTime::setEnabled(const QString &name, bool enabled)
{
    Timer &timer = m_timers[name];
    if (timer.enabled == enabled)
        return;
    timer.enabled = enabled;
    if (enabled)
        timer.due = m_now + std::max(timer.interval, 1);
}

bool VirtualTime::isEnabled(const QString &name) const
{
    auto it = m_timers.find(name);
    return it != m_timers.end() && it->second.enabled;
}

void VirtualTime::at(qint64 atMs, std::function<void()> action)
{
    m_events.emplace(std::make_pair(std::max(atMs, m_now), m_sequence++), std::move(action));
}

void VirtualTime::fire(const QString &name)
{
    // Works for a disabled timer too and leaves its next expiry as it was.
    ++m_fired[name];
    const auto handler = m_timers[name].handler;
    if (handler)
        handler();
}

} // namespace quor::test
