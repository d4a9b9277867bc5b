#pragma once

#include "platform/Clock.h"
#include "platform/WallClock.h"

namespace quor::test {

// The time of day moving with virtual time from a given start; jump() moves it on
// without the virtual clock (a machine that slept, a clock set by hand).
class FakeWallClock : public WallClock {
public:
    FakeWallClock(const Clock &clock, QTime start)
        : m_clock(clock)
        , m_start(start)
    { }
    QTime localTime() const override
    {
        return m_start.addMSecs(int((m_clock.nowMs() + m_jumped) % (24LL * 3600 * 1000)));
    }
    void jump(qint64 ms) { m_jumped += ms; }

private:
    const Clock &m_clock;
    QTime m_start;
    qint64 m_jumped = 0;
};

} // namespace quor::test
