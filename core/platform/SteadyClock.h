#pragma once

#include "platform/Clock.h"

#include <QElapsedTimer>

namespace quor {

// The real clock: milliseconds of a monotonic timer started when the clock is made.
class SteadyClock : public Clock {
public:
    SteadyClock() { m_timer.start(); }
    qint64 nowMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

} // namespace quor
