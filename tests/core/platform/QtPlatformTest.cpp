// The real event pump, timers and generator on a real (short-lived) Qt event loop. The
// waits here end by wake-ups and zero-interval timers, never by a long deadline.
#include "platform/QtEventPump.h"
#include "platform/QtRng.h"
#include "platform/QtTimers.h"
#include "platform/SteadyClock.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace quor {
namespace {

constexpr qint64 Long = 60000; // a deadline no passing test reaches

class QtPlatformTest : public ::testing::Test {
protected:
    int argc = 1;
    char name[8] = "test";
    char *argv[1] = { name };
    QCoreApplication app { argc, argv };
    SteadyClock clock;
    QtEventPump pump { clock };
};

TEST_F(QtPlatformTest, SleepEndsAtTheDeadline)
{
    const qint64 deadline = clock.nowMs() + 20;
    pump.sleepUntil(deadline);
    EXPECT_GE(clock.nowMs(), deadline - 1);
    EXPECT_LT(clock.nowMs(), deadline + Long);
}

TEST_F(QtPlatformTest, WakeEndsTheSleepAndEveryOuterSleep)
{
    int innerEnded = 0;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] { pump.wake(); });
        pump.sleepUntil(clock.nowMs() + Long); // nested in the outer sleep
        ++innerEnded;
    });
    const qint64 start = clock.nowMs();
    pump.sleepUntil(start + Long);
    EXPECT_EQ(innerEnded, 1);
    EXPECT_LT(clock.nowMs() - start, Long / 2);
}

TEST_F(QtPlatformTest, WakeWithoutSleepEndsTheNextSleepAtOnce)
{
    pump.wake();
    const qint64 start = clock.nowMs();
    pump.sleepUntil(start + Long);
    EXPECT_LT(clock.nowMs() - start, Long / 2);
}

// A wait tests its condition, pumps, then sleeps. When it runs inside an outer sleep (a
// restart timer or a start command handled during another wait), the event that
// satisfies it (its page loaded, Stop) may come while it pumps: the wake that event
// sends must still end its next sleep, although another sleep is in progress then.
TEST_F(QtPlatformTest, WakeWhileANestedWaiterPumpsEndsItsNextSleep)
{
    qint64 innerSlept = -1;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] { pump.wake(); });
        pump.processEvents(); // the nested waiter pumps: the wake comes now
        const qint64 start = clock.nowMs();
        pump.sleepUntil(start + Long);
        innerSlept = clock.nowMs() - start;
    });
    pump.sleepUntil(clock.nowMs() + Long);
    ASSERT_GE(innerSlept, 0);
    EXPECT_LT(innerSlept, Long / 2);
}

// The other way round: the waiter pumps, a handler run by that pump sleeps and gets the
// wake; the waiter's own next sleep still ends at once, and the wake is taken once.
TEST_F(QtPlatformTest, WakeDuringANestedSleepEndsTheNextSleepOfTheWaiterThatPumped)
{
    int nestedEnded = 0;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] { pump.wake(); });
        pump.sleepUntil(clock.nowMs() + Long);
        ++nestedEnded;
    });
    pump.processEvents();
    ASSERT_EQ(nestedEnded, 1);
    const qint64 start = clock.nowMs();
    pump.sleepUntil(start + Long);
    EXPECT_LT(clock.nowMs() - start, Long / 2);

    const qint64 deadline = clock.nowMs() + 20;
    pump.sleepUntil(deadline); // nothing pending any more: a real sleep
    EXPECT_GE(clock.nowMs(), deadline - 1);
}

TEST_F(QtPlatformTest, TimersRepeatWhileEnabledAndRunTheirHandlerInsideSleeps)
{
    QtTimers timers;
    int fired = 0;
    timers.setHandler(QStringLiteral("Timer1"), [&] {
        if (++fired == 3) {
            timers.setEnabled(QStringLiteral("Timer1"), false);
            pump.wake();
        }
    });
    timers.setInterval(QStringLiteral("Timer1"), 1);
    EXPECT_FALSE(timers.isEnabled(QStringLiteral("Timer1")));
    timers.setEnabled(QStringLiteral("Timer1"), true);
    EXPECT_TRUE(timers.isEnabled(QStringLiteral("Timer1")));
    const qint64 start = clock.nowMs();
    while (fired < 3 && clock.nowMs() - start < Long)
        pump.sleepUntil(start + Long);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(timers.isEnabled(QStringLiteral("Timer1")));
    EXPECT_EQ(timers.interval(QStringLiteral("Timer1")), 1);
}

TEST(QtRng, DrawsStayInsideTheirBoundsBothIncluded)
{
    QtRng rng;
    bool sawLo = false;
    bool sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = rng.uniform(10, 13);
        ASSERT_GE(value, 10);
        ASSERT_LE(value, 13);
        sawLo = sawLo || value == 10;
        sawHi = sawHi || value == 13;
    }
    EXPECT_TRUE(sawLo);
    EXPECT_TRUE(sawHi);
    EXPECT_EQ(rng.uniform(5, 5), 5);
    EXPECT_EQ(rng.uniform(5, 2), 5);
    const int wide = rng.uniform(INT_MIN, INT_MAX);
    EXPECT_GE(wide, INT_MIN);
}

} // namespace
} // namespace quor
