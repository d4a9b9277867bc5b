// The bot's status: its line as the window and the headless runner show it, and the
// streaks of restarts and given-up waits that a good pass ends.
#include "run/BotStatus.h"
#include "BotHarness.h"
#include "VirtualTime.h"

#include <gtest/gtest.h>

namespace quor {
namespace {

constexpr qint64 Second = 1000;
constexpr qint64 Minute = 60 * Second;
constexpr qint64 Hour = 60 * Minute;

class BotStatusTest : public ::testing::Test {
protected:
    // Moves the virtual clock on by ms.
    void advance(qint64 ms) { time.sleepUntil(time.nowMs() + ms); }
    // The wall time that goes with the virtual clock's now: 14:14:20 on a day in 2027.
    QDateTime wallNow() const
    {
        return QDateTime(QDate(2027, 1, 2), QTime(14, 14, 20)).addMSecs(time.nowMs() - start);
    }

    test::VirtualTime time;
    qint64 start = 0;
};

TEST_F(BotStatusTest, AWaitWithACountdownShowsItsEndAndTheTimeLeft)
{
    advance(5 * Minute);
    start = time.nowMs();
    BotStatus status(time);
    status.setActivity(QStringLiteral("Патруль"), time.nowMs() + Hour);
    status.setExpectedEnd(time.nowMs() + 17 * Minute + 40 * Second);
    EXPECT_TRUE(status.activity().isWait());
    EXPECT_EQ(status.line(wallNow()), QStringLiteral("Сейчас: патруль, до 14:32 (ещё 17:40)"));

    // The countdown moves by itself; the ceiling is not shown while a countdown is.
    advance(40 * Second);
    EXPECT_EQ(status.line(wallNow()), QStringLiteral("Сейчас: патруль, до 14:32 (ещё 17:00)"));
    // Part of a second left still counts as a second; past the end nothing is left.
    advance(17 * Minute - 400);
    EXPECT_EQ(status.line(wallNow()), QStringLiteral("Сейчас: патруль, до 14:32 (ещё 0:01)"));
    advance(5 * Second);
    EXPECT_EQ(status.line(wallNow()), QStringLiteral("Сейчас: патруль, до 14:32 (ещё 0:00)"));
}

TEST_F(BotStatusTest, AnActivityWithoutACountdownShowsSinceWhenAndHowLong)
{
    BotStatus status(time);
    status.setActivity(QStringLiteral("Отдых после драки"));
    EXPECT_FALSE(status.activity().isWait());
    advance(3 * Minute + 7 * Second);
    EXPECT_EQ(
        status.line(wallNow()), QStringLiteral("Сейчас: отдых после драки, с 14:14 (уже 3:07)"));

    // Hours in the span: h:mm:ss.
    advance(Hour + 2 * Minute + 2 * Second);
    EXPECT_EQ(
        status.line(wallNow()), QStringLiteral("Сейчас: отдых после драки, с 14:14 (уже 1:05:09)"));
    EXPECT_EQ(spanText(26 * Hour + 5 * Second), QStringLiteral("26:00:05"));
    EXPECT_EQ(spanText(59 * Minute + 59 * Second), QStringLiteral("59:59"));
    EXPECT_EQ(spanText(-5 * Second), QStringLiteral("0:00"));

    // A wait with a ceiling but no countdown tells until when it may last at most.
    status.setActivity(QStringLiteral("Ожидание страницы"), time.nowMs() + 2 * Minute);
    EXPECT_TRUE(status.activity().isWait());
    EXPECT_EQ(status.line(wallNow()),
        QStringLiteral("Сейчас: ожидание страницы, с 15:19 (уже 0:00), не дольше чем до 15:21"));
}

TEST_F(BotStatusTest, StoppedAndWaitingForARestart)
{
    BotStatus status(time);
    EXPECT_EQ(status.activity().label, BotStatus::Stopped);
    advance(10 * Minute);
    EXPECT_EQ(status.line(wallNow()), QStringLiteral("Сейчас: остановлен"));

    status.setActivity(BotStatus::WaitingForRestart);
    advance(25 * Second);
    EXPECT_EQ(
        status.line(wallNow()), QStringLiteral("Сейчас: ожидание рестарта, с 14:24 (уже 0:25)"));
}

TEST_F(BotStatusTest, TheLastPageAndTheRestartsInARow)
{
    BotStatus status(time);
    status.setActivity(QStringLiteral("Патруль"));
    EXPECT_EQ(status.lastPageMs(), std::nullopt);
    EXPECT_FALSE(status.line(wallNow()).contains(QStringLiteral("последняя страница")));

    EXPECT_EQ(status.counters().pagesRead, 0u);
    status.pageCopied();
    EXPECT_EQ(status.lastPageMs(), time.nowMs());
    EXPECT_EQ(status.counters().pagesRead, 1u);
    advance(3 * Second);
    EXPECT_EQ(status.line(wallNow()),
        QStringLiteral("Сейчас: патруль, с 14:14 (уже 0:03) · последняя страница 3 с назад"));
    advance(12 * Minute);
    EXPECT_TRUE(
        status.line(wallNow()).endsWith(QStringLiteral(" · последняя страница 12 мин назад")));
    advance(2 * Hour);
    EXPECT_TRUE(status.line(wallNow()).endsWith(QStringLiteral(" · последняя страница 2 ч назад")));

    status.restarted();
    status.restarted();
    EXPECT_EQ(status.restartsInRow(), 2);
    status.setActivity(BotStatus::Stopped);
    EXPECT_EQ(status.line(wallNow()),
        QStringLiteral("Сейчас: остановлен · последняя страница 2 ч назад · рестартов подряд: 2"));
}

TEST_F(BotStatusTest, ActivityChangesAreSignalledButCountdownsAreNot)
{
    BotStatus status(time);
    int changes = 0;
    QObject::connect(&status, &BotStatus::activityChanged, [&changes] { ++changes; });
    status.setActivity(QStringLiteral("Патруль"), time.nowMs() + Hour);
    EXPECT_EQ(changes, 1);
    status.setExpectedEnd(time.nowMs() + Minute);
    EXPECT_EQ(changes, 1);
    // The same label again is a new wait.
    advance(Second);
    status.setActivity(QStringLiteral("Патруль"), time.nowMs() + Hour);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(status.activity().sinceMs, time.nowMs());
    EXPECT_EQ(status.activity().expectedEndMs, std::nullopt);

    // A wait inside a step gives the step's activity back whole, countdown and all.
    const BotStatus::Activity patrol = status.activity();
    status.setExpectedEnd(time.nowMs() + 5 * Minute);
    const BotStatus::Activity counted = status.activity();
    status.setActivity(QStringLiteral("Лечение"));
    EXPECT_EQ(changes, 3);
    status.restore(counted);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(status.activity().label, patrol.label);
    EXPECT_EQ(status.activity().sinceMs, patrol.sinceMs);
    EXPECT_EQ(status.activity().expectedEndMs, time.nowMs() + 5 * Minute);
    // Restoring the activity that is shown changes nothing to signal.
    status.restore(counted);
    EXPECT_EQ(changes, 4);
}

TEST_F(BotStatusTest, AGoodPassEndsTheStreaksAndAGiveUpDoesNot)
{
    BotStatus status(time);
    const QString patrol = QStringLiteral("Патруль");
    const QString rest = QStringLiteral("Отдых после драки");

    // The same wait given up again and again counts up; another wait starts at one.
    EXPECT_EQ(status.gaveUp(patrol), 1);
    status.restarted();
    status.characterPageRead();
    status.passEnded(); // gave up: not a good pass
    EXPECT_EQ(status.gaveUp(patrol), 2);
    status.restarted();
    status.passEnded(); // gave up, and no character page
    EXPECT_EQ(status.restartsInRow(), 2);
    EXPECT_EQ(status.gaveUp(patrol), 3);
    EXPECT_EQ(status.gaveUp(rest), 1);
    EXPECT_EQ(status.gaveUp(patrol), 1);
    status.passEnded();

    // A pass that gave up nothing but never read the character page ends nothing.
    status.restarted();
    status.passEnded();
    EXPECT_EQ(status.restartsInRow(), 3);
    EXPECT_EQ(status.gaveUp(patrol), 2);
    status.passEnded();

    // The character page read in a pass that then gave up a wait: still no good pass
    // (the flags of a pass do not outlive it either).
    status.characterPageRead();
    EXPECT_EQ(status.gaveUp(patrol), 3);
    status.passEnded();
    status.passEnded(); // an empty pass: no character page of the pass before counts
    EXPECT_EQ(status.restartsInRow(), 3);
    EXPECT_EQ(status.gaveUp(patrol), 4);
    status.passEnded();

    // A good pass: the character page read, nothing given up.
    status.characterPageRead();
    status.passEnded();
    EXPECT_EQ(status.restartsInRow(), 0);
    EXPECT_EQ(status.gaveUp(patrol), 1);
    EXPECT_FALSE(status.line(wallNow()).contains(QStringLiteral("рестартов")));
}

TEST(BotOwnsAStatus, OnItsOwnClock)
{
    test::BotHarness harness;
    harness.time.sleepUntil(90 * Second);
    BotStatus &status = harness.bot().status();
    EXPECT_EQ(status.activity().label, BotStatus::Stopped);
    status.setActivity(QStringLiteral("Патруль"));
    EXPECT_EQ(status.activity().sinceMs, 90 * Second);
}

} // namespace
} // namespace quor
