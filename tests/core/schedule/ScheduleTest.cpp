// The two daily schedules on virtual time: when they fire, what they do and in which
// order, and how they meet the runs they start and stop.
#include "BotHarness.h"
#include "FakePowerControl.h"
#include "FakeWallClock.h"
#include "schedule/Schedules.h"

#include <gtest/gtest.h>

#include <optional>

namespace quor::test {
namespace {

// Virtual time is counted in milliseconds.
constexpr qint64 Second = 1000;
constexpr qint64 Minute = 60 * Second;

// The history line posted when a run starts; the tests count it to learn how many runs there were.
const QString StartLine = QStringLiteral("Старт бота");

// The bot on virtual time with the two schedules; the fixture of every test.
struct Scheduled {
    Scheduled()
    {
        // The cycle alone: a pass that reaches the alleys ends as one that no step ended.
        h.bot().cycle().ladder().add(23, QStringLiteral("alleys"), [] { return StepResult::GoOn; });
    }
    // The program starts at `start` on the user's clock.
    void begin(QTime start)
    {
        wall.emplace(h.time, start);
        schedules.emplace(
            Schedule::Parts { h.settings, h.time, *wall, h.time, h.time, h.op, h.cycle(), power,
                [this] {
                    closedAt = h.time.nowMs();
                    ++closes;
                },
                [this](const QString &title, const QString &text) {
                    boxes.append(title + QStringLiteral(" / ") + text);
                } });
        schedules->begin();
    }
    void at(qint32 hour, qint32 minute)
    {
        h.settings.TimerHour = hour;
        h.settings.TimerMin = minute;
    }
    void secondAt(qint32 hour, qint32 minute)
    {
        h.settings.Timer2Hour = hour;
        h.settings.Timer2Min = minute;
    }
    bool timerOn(const QString &name) const { return h.time.isEnabled(name); }

    // The harness, the power control and the clock are declared before the schedules that are
    // given them, so they are destroyed after them.
    BotHarness h;
    FakePowerControl power;
    std::optional<FakeWallClock> wall;
    std::optional<Schedules> schedules;
    int closes = 0;
    // Virtual time of the latest close, or -1 while there was none.
    qint64 closedAt = -1;
    QStringList boxes;
};

// The starts lie 10 seconds, 100 milliseconds and 30 seconds before the set time, the last one
// across midnight. Three minutes of running cover the whole minute of the schedule and what
// follows, so a second firing would show as a second popup. The popup text has hour and minute
// without leading zeros.
TEST(Schedule, FiresOnceInItsMinuteWithThePopupTextOfItsTime)
{
    struct Case {
        qint32 hour, minute;
        QTime start;
        QString popup;
    };
    const Case cases[] = {
        { 23, 30, QTime(23, 29, 50), QStringLiteral("\r\rСообщение по таймеру в 23:30") },
        { 7, 5, QTime(7, 4, 59, 900), QStringLiteral("\r\rСообщение по таймеру в 7:5") },
        { 0, 0, QTime(23, 59, 30), QStringLiteral("\r\rСообщение по таймеру в 0:0") },
    };
    for (const Case &c : cases) {
        Scheduled fresh;
        fresh.at(c.hour, c.minute);
        fresh.h.settings.TimerPopupMSg = true;
        fresh.h.settings.TimerPlaySound = true;
        fresh.begin(c.start);
        fresh.h.runFor(3 * Minute);
        EXPECT_EQ(fresh.h.op.popups, QStringList { c.popup }) << c.hour << ":" << c.minute;
        EXPECT_EQ(fresh.h.op.sounds, 1);
        EXPECT_TRUE(fresh.timerOn(Schedules::FirstTimer));
        EXPECT_TRUE(fresh.h.op.history.isEmpty()); // no run was started or stopped
    }
}

TEST(Schedule, EachScheduleFiresEveryDayAtItsTime)
{
    Scheduled w;
    w.at(23, 30);
    w.h.settings.TimerPopupMSg = true;
    w.begin(QTime(23, 0));
    // Two days from 23:00 pass 23:30 twice, after half an hour and after 24 and a half hours.
    w.h.runFor(2 * 24 * 60 * Minute);
    EXPECT_EQ(w.h.op.popups.size(), 2);
}

// Each schedule has a different action ticked, so one popup and one sound show that both fired and
// that neither carried out the other's action.
TEST(Schedule, BothSchedulesInTheSameMinutePerformTheirOwnActions)
{
    Scheduled w;
    w.at(12, 0);
    w.secondAt(12, 0);
    w.h.settings.TimerPopupMSg = true;
    w.h.settings.Timer2PlaySound = true;
    w.begin(QTime(11, 59, 59));
    w.h.runFor(2 * Minute);
    EXPECT_EQ(w.h.op.popups.size(), 1);
    EXPECT_EQ(w.h.op.sounds, 1);
}

TEST(Schedule, AnImpossibleTimeNeverFires)
{
    const std::pair<qint32, qint32> times[] = { { 12, 75 }, { 24, 0 }, { -1, 30 } };
    for (const auto &[hour, minute] : times) {
        Scheduled fresh;
        fresh.at(hour, minute);
        fresh.h.settings.TimerPopupMSg = true;
        fresh.h.settings.TimerStartBot = true;
        fresh.begin(QTime(0, 0));
        // 25 hours from midnight pass through every minute of a day, so a time that matched
        // anything would fire.
        fresh.h.runFor(25 * 60 * Minute);
        EXPECT_TRUE(fresh.h.op.popups.isEmpty()) << hour << ":" << minute;
        // No start command was carried out, although one is ticked.
        EXPECT_FALSE(fresh.schedules->startBot());
    }
}

TEST(Schedule, ALateTickStillFiresOnce)
{
    Scheduled w;
    // The machine sleeps through second 0 and wakes seven seconds into the minute.
    w.at(23, 30);
    w.h.settings.TimerPopupMSg = true;
    w.begin(QTime(23, 29, 59, 800));
    // At this moment the clock shows 23:29:59.900, and the jump takes it to 23:30:06.900. The
    // schedule never sees second 0, so it has to recognise the minute as a whole.
    w.h.time.at(100, [&w] { w.wall->jump(7 * Second); });
    w.h.runFor(2 * Minute);
    EXPECT_EQ(w.h.op.popups.size(), 1);
}

// The schedule fires when the clock enters its minute while the program runs, never
// because the program started inside it.
TEST(Schedule, FiresOnlyWhenTheClockEntersItsMinute)
{
    struct Case {
        const char *what;
        QTime start;
        qint64 jumpAt, jumpBy; // the user's clock moves on by itself (0: no jump)
        qint64 runFor;
        int fired;
    };
    const Case cases[] = {
        { "a start at the minute's first moment", QTime(9, 0, 0), 0, 0, 59 * Second, 0 },
        { "a start in the middle of the minute", QTime(9, 0, 30), 0, 0, 29 * Second, 0 },
        { "a start at the minute's last moment", QTime(9, 0, 59, 900), 0, 0, 10 * Second, 0 },
        { "a start just before the minute", QTime(8, 59, 59, 800), 0, 0, Minute, 1 },
        { "a start a minute before", QTime(8, 59, 0), 0, 0, 2 * Minute, 1 },
        { "a late first tick: the machine slept into the minute", QTime(8, 59, 50), 100,
            15 * Second, Minute, 1 },
        { "a late tick: a busy moment", QTime(8, 59, 30), 20 * Second, 35 * Second, Minute, 1 },
        { "a clock set back before the minute, then entering it", QTime(9, 0, 10), 1000,
            -20 * Second, Minute, 1 },
        { "a start inside the minute, then the next day", QTime(9, 0, 30), 0, 0, 25 * 60 * Minute,
            1 },
        { "a start inside the minute, a clock set back into it from after it", QTime(9, 0, 50),
            15 * Second, -20 * Second, Minute, 1 },
        { "a start inside the minute, a clock set on inside it", QTime(9, 0, 5), 2 * Second,
            30 * Second, 20 * Second, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Scheduled fresh;
        fresh.at(9, 0);
        fresh.h.settings.TimerPopupMSg = true;
        fresh.begin(c.start);
        if (c.jumpBy != 0)
            fresh.h.time.at(c.jumpAt, [&fresh, &c] { fresh.wall->jump(c.jumpBy); });
        fresh.h.runFor(c.runFor);
        EXPECT_EQ(fresh.h.op.popups.size(), c.fired);
    }
}

// A program started inside the minute of a schedule that closes it keeps running; it
// closes when the clock enters that minute on the next day.
TEST(Schedule, AProgramStartedInsideTheMinuteOfItsCloseIsNotClosed)
{
    Scheduled w;
    w.at(7, 15);
    w.h.settings.TimerCloseApp = true;
    w.begin(QTime(7, 15, 3));
    w.h.runFor(2 * Minute);
    EXPECT_EQ(w.closes, 0);
    w.h.runFor(24 * 60 * Minute);
    EXPECT_EQ(w.closes, 1);
}

TEST(Schedule, ARunStartedAndStoppedWithinTheMinuteIsNotStartedAgain)
{
    Scheduled w;
    w.at(9, 0);
    w.h.settings.TimerStartBot = true;
    w.begin(QTime(8, 59, 58));
    // The run starts after 2 seconds, at 9:00:00, and is stopped at 9:00:08. That leaves 52
    // seconds in which the time still matches and a second start would be possible.
    w.h.stopAt(10 * Second);
    w.h.runFor(3 * Minute);
    EXPECT_EQ(w.h.op.historyCount(StartLine), 1);
    EXPECT_TRUE(w.timerOn(Schedules::FirstTimer));
}

// The schedule fires one minute in, while StartMetroOnly() has not yet returned, so the full run
// takes place inside that call. The probe step notes the mode of each pass because the runs are
// over by the time the checks are made.
TEST(Schedule, AStartWhileAMetroOnlyRunLastsStopsItAndRunsTheFullCycle)
{
    Scheduled w;
    w.at(10, 0);
    w.h.settings.TimerStartBot = true;
    std::vector<RunMode> modes; // of every pass, at its step 19
    bool timerOnInStartedRun = false;
    w.h.bot().cycle().ladder().add(19, QStringLiteral("probe"), [&] {
        modes.push_back(w.h.bot().run().runMode());
        // (Not in the stopped metro-only run, which finishes its pass when the started
        // one has ended.)
        if (modes.back() == RunMode::Full && !w.h.bot().run().stopRequested())
            timerOnInStartedRun = timerOnInStartedRun || w.timerOn(Schedules::FirstTimer);
        return StepResult::GoOn;
    });
    w.begin(QTime(9, 59, 0));
    // Stops the full run at 10:01:30, before the re-arming, so the timer must be off during every
    // pass the probe looks at.
    w.h.stopAt(2 * Minute + 30 * Second);
    w.h.cycle().StartMetroOnly(); // returns when the run the schedule started has ended

    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.front(), RunMode::MetroOnly);
    EXPECT_EQ(modes.back(), RunMode::Full);
    EXPECT_EQ(w.h.op.historyCount(StartLine), 2);
    // The first schedule's timer stays off while the run it started lasts (the
    // re-arming comes only at three minutes).
    EXPECT_FALSE(timerOnInStartedRun);
    EXPECT_FALSE(w.h.cycle().isRunning());
    // With both runs over, two seconds are enough for the timer to be on again.
    w.h.runFor(2 * Second);
    EXPECT_TRUE(w.timerOn(Schedules::FirstTimer));
}

TEST(Schedule, StopEndsTheRunningCycle)
{
    Scheduled w;
    w.at(10, 0);
    w.h.settings.TimerStopBot = true;
    w.begin(QTime(9, 59, 0));
    // Returns only when the run has ended. No stopAt() is set, so the end must come from the
    // schedule, one minute in; the upper limit leaves ten seconds for the run to wind down.
    w.h.cycle().StartFullCycle();
    EXPECT_GE(w.h.time.nowMs(), Minute);
    EXPECT_LT(w.h.time.nowMs(), Minute + 10 * Second);
    EXPECT_FALSE(w.h.op.running);
}

TEST(Schedule, TheStartCommandsRunInTheirModes)
{
    struct Case {
        // The setting that is ticked for this row, as a pointer to member.
        bool Settings::*box;
        RunMode mode;
    };
    const Case cases[] = {
        { &Settings::TimerStartBotOnlyMine, RunMode::MetroOnly },
        { &Settings::TimerStartBotOnlyFarm, RunMode::JobOnly },
    };
    for (const Case &c : cases) {
        Scheduled fresh;
        fresh.at(6, 30);
        fresh.h.settings.*c.box = true;
        // Stays empty if no pass reaches the probe; the assertion below ends the test before an
        // empty value is read.
        std::optional<RunMode> mode;
        fresh.h.bot().cycle().ladder().add(19, QStringLiteral("probe"), [&] {
            mode = fresh.h.bot().run().runMode();
            return StepResult::GoOn;
        });
        fresh.begin(QTime(6, 29, 59));
        fresh.h.stopAt(Minute);
        fresh.h.runFor(2 * Minute);
        ASSERT_TRUE(mode.has_value());
        EXPECT_EQ(*mode, c.mode);
        EXPECT_TRUE(fresh.schedules->startBot());
    }
}

TEST(Schedule, TheProgramClosesOnlyAfterTheRunItStartedHasEnded)
{
    Scheduled w;
    w.at(22, 0);
    w.h.settings.TimerStartBot = true;
    w.h.settings.TimerCloseApp = true;
    w.begin(QTime(21, 59, 59));
    w.h.stopAt(5 * Minute);
    w.h.runFor(6 * Minute);
    EXPECT_EQ(w.closes, 1);
    // The start comes after one second, but the run lasts until it is stopped at five minutes, so
    // an earlier close would have cut it off.
    EXPECT_GE(w.closedAt, 5 * Minute);
    EXPECT_FALSE(w.h.cycle().isRunning());
}

TEST(Schedule, ShutdownIsRequestedBeforeThePopup)
{
    Scheduled w;
    w.at(1, 0);
    w.h.settings.TimerShutDownComp = true;
    w.h.settings.TimerPopupMSg = true;
    // Taken at the moment of the request: 0 means that the popup had not come yet, while -1 would
    // mean that no request was made.
    qsizetype popupsAtRequest = -1;
    w.power.onRequest = [&] { popupsAtRequest = w.h.op.popups.size(); };
    w.begin(QTime(0, 59, 59));
    w.h.runFor(Minute);
    EXPECT_EQ(w.power.requests, 1);
    EXPECT_EQ(popupsAtRequest, 0);
    EXPECT_EQ(w.h.op.popups.size(), 1);
    EXPECT_TRUE(w.boxes.isEmpty());
}

TEST(Schedule, AFailingShutdownShowsItsBoxAndTheRestGoesOn)
{
    Scheduled w;
    w.at(1, 0);
    w.h.settings.TimerShutDownComp = true;
    w.h.settings.TimerPlaySound = true;
    // Makes the fake refuse this call; its name returns in the title of the box.
    w.power.failingCall = QStringLiteral("PowerOff()");
    w.begin(QTime(0, 59, 59));
    w.h.runFor(Minute);
    EXPECT_EQ(w.boxes, QStringList { QStringLiteral("PowerOff() Failed / Exit Error") });
    EXPECT_EQ(w.h.op.sounds, 1);
    EXPECT_TRUE(w.timerOn(Schedules::FirstTimer));
}

// The first schedule fires after one second, the second after 61 seconds. The state is read at
// four minutes, past the re-arming and while the second run still lasts, since that is stopped
// only at six.
TEST(Schedule, OnlyTheFirstScheduleIsSwitchedOnAgainAtThreeMinutes)
{
    Scheduled w;
    // Both start a run in the first minute; the first schedule's run replaces nothing
    // (the second comes a minute later and stops it).
    w.at(12, 0);
    w.h.settings.TimerStartBot = true;
    w.secondAt(12, 1);
    w.h.settings.Timer2StartBotOnlyMine = true;
    w.begin(QTime(11, 59, 59));
    // Each flag starts with the opposite of what is expected, so the checks fail if the callback
    // never runs.
    bool firstOnAtFour = false, secondOnAtFour = true, rearmOnAtFour = true;
    w.h.time.at(4 * Minute, [&] {
        firstOnAtFour = w.timerOn(Schedules::FirstTimer);
        secondOnAtFour = w.timerOn(Schedules::SecondTimer);
        rearmOnAtFour = w.timerOn(Schedules::RearmTimer);
    });
    w.h.stopAt(6 * Minute);
    w.h.runFor(7 * Minute);
    EXPECT_TRUE(firstOnAtFour);
    EXPECT_FALSE(secondOnAtFour);
    EXPECT_FALSE(rearmOnAtFour);
    EXPECT_EQ(w.h.op.historyCount(StartLine), 2);
}

} // namespace
} // namespace quor::test
