#pragma once

#include "platform/EventPump.h"

#include <vector>

class QEventLoop;

namespace quor {

class Clock;

// The real event pump: a sleep is a nested QEventLoop bounded by a single-shot timer,
// so the window, the timers and the browsers' events keep being handled while the bot
// waits, and the thread sleeps meanwhile (no polling).
//
// Sleeps nest (a timer handler may start a run that waits in turn). wake() ends every
// sleep in progress, the outer ones as soon as control is back in them, because each
// wait looks at its own condition again when it wakes. A wake is never lost: every
// waiter that is pumping rather than sleeping when it comes (at any nesting level,
// also while another sleep is in progress) returns from its next sleep at once.
class QtEventPump : public EventPump {
public:
    explicit QtEventPump(const Clock &clock);

    void processEvents() override;
    void sleepUntil(qint64 deadlineMs) override;
    void wake() override;

private:
    // True, and forgotten, when a wake came for the waiter at the current level since
    // its last sleep.
    bool takeWake();

    const Clock &m_clock;
    std::vector<QEventLoop *> m_loops;
    // Levels of nesting: a waiter at level d pumps and sleeps at level d + 1, and what
    // those run (handlers, nested waits) runs at d + 1 and deeper.
    int m_depth = 0;
    // Waiters at levels 0 ... m_wokenUpTo have a wake pending (a wake reaches every
    // level up to where it happens, so the pending levels are always such a prefix).
    int m_wokenUpTo = -1;
};

} // namespace quor
