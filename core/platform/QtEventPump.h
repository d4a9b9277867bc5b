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
// wait looks at its own condition again when it wakes; a wake() while nothing sleeps
// makes the next sleep return at once, so a wake is never lost.
class QtEventPump : public EventPump {
public:
    explicit QtEventPump(const Clock &clock);

    void processEvents() override;
    void sleepUntil(qint64 deadlineMs) override;
    void wake() override;

private:
    const Clock &m_clock;
    std::vector<QEventLoop *> m_loops;
    bool m_pendingWake = false;
};

} // namespace quor
