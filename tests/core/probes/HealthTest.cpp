// The liveness and readiness decisions on the bot's status and virtual time: progress is
// a good page in the last ten minutes or an announced wait within its ceiling and a
// grace; restarts are none; a run stopped for a person stays alive but is not ready.
#include "probes/Health.h"
#include "VirtualTime.h"
#include "run/BotStatus.h"

#include <gtest/gtest.h>

#include <functional>

namespace quor {
namespace {

// All times here are milliseconds on the virtual clock, the unit of nowMs(), so 9 * Minute is
// 540000 and no test waits in real time.
constexpr qint64 Second = 1000;
constexpr qint64 Minute = 60 * Second;
constexpr qint64 Hour = 60 * Minute;

TEST(HealthTest, ProgressIsAGoodPageOrAWaitWithinItsCeiling)
{
    struct Case {
        const char *name;
        // What happens from the status's making on; the verdict is asked for afterwards.
        std::function<void(BotStatus &, test::VirtualTime &)> story;
        bool ok;
        // A substring, not the whole text. It stays empty for the rows expected to be ok, where
        // only the "ok" prefix is checked.
        const char *reasonHas; // in the reason when not ok
    };
    // sleepUntil takes an absolute time, so the step is added to the present one. The stories
    // below capture this lambda by reference, so it has to be declared before the table and
    // outlive it.
    const auto advance
        = [](test::VirtualTime &time, qint64 ms) { time.sleepUntil(time.nowMs() + ms); };
    const Case cases[] = {
        { "a fresh start", [](BotStatus &, test::VirtualTime &) {}, true, "" },
        { "a start 9 min ago without a page yet",
            [&](BotStatus &, test::VirtualTime &t) { advance(t, 9 * Minute); }, true, "" },
        { "a start 11 min ago without a page yet",
            [&](BotStatus &, test::VirtualTime &t) { advance(t, 11 * Minute); }, false,
            "no good page since the start 11 min ago" },
        { "a good page 9 min ago",
            [&](BotStatus &s, test::VirtualTime &t) {
                // After an hour the start itself is far too old to count, so only the page copied
                // next can carry the verdict nine minutes later.
                advance(t, Hour);
                s.pageCopied();
                s.setActivity(QStringLiteral("Переулки"));
                advance(t, 9 * Minute);
            },
            true, "" },
        { "a good page exactly 10 min ago",
            [&](BotStatus &s, test::VirtualTime &t) {
                s.pageCopied();
                // The limit is inclusive: a page exactly 600000 ms old still counts as progress.
                advance(t, 10 * Minute);
            },
            true, "" },
        { "a good page 11 min ago without a wait",
            [&](BotStatus &s, test::VirtualTime &t) {
                s.pageCopied();
                // Without a second argument the activity announces no ceiling, so it is no excuse
                // for missing pages. It begins together with the page, hence 11 min for both in
                // the reason.
                s.setActivity(QStringLiteral("Переулки"));
                advance(t, 11 * Minute);
            },
            false, "no good page for 11 min; now «Переулки» for 11 min" },
        { "a wait within its ceiling, its pages an hour old",
            [&](BotStatus &s, test::VirtualTime &t) {
                s.pageCopied();
                // The ceiling is a point in time, computed before the clock moves. After 7 of the
                // 8 hours it still lies an hour ahead, which is enough although the only page is 7
                // hours old.
                s.setActivity(QStringLiteral("Смена в шаурбургерсе"), t.nowMs() + 8 * Hour);
                advance(t, 7 * Hour);
            },
            true, "" },
        { "a wait past its ceiling, within the grace",
            [&](BotStatus &s, test::VirtualTime &t) {
                s.pageCopied();
                s.setActivity(QStringLiteral("Патруль"), t.nowMs() + 2 * Hour);
                // The page is 124 minutes old by now, so the verdict rests on the wait alone. Four
                // minutes past the ceiling is accepted and six, in the next row, is not: these two
                // rows bracket the grace.
                advance(t, 2 * Hour + 4 * Minute);
            },
            true, "" },
        { "a wait past its ceiling and the grace",
            [&](BotStatus &s, test::VirtualTime &t) {
                s.pageCopied();
                s.setActivity(QStringLiteral("Патруль"), t.nowMs() + 2 * Hour);
                // The overrun in the reason is measured from the ceiling, not from the end of the
                // grace: 126 - 120 = 6 minutes.
                advance(t, 2 * Hour + 6 * Minute);
            },
            false, "the wait «Патруль» is past its ceiling by 6 min" },
        { "a wait with a short ceiling, its pages fresh",
            [&](BotStatus &s, test::VirtualTime &t) {
                s.setActivity(QStringLiteral("Наперстки"), t.nowMs() + Minute);
                // The ceiling was one minute, so at the end the wait is 21 minutes past it. The
                // page, two minutes old, is enough by itself: an overrun wait does not outweigh
                // fresh pages.
                advance(t, 20 * Minute);
                s.pageCopied();
                advance(t, 2 * Minute);
            },
            true, "" },
        { "a restart loop: restarts every minute, never a good page",
            [&](BotStatus &s, test::VirtualTime &t) {
                // Twelve rounds of one minute exceed the ten minutes allowed from the start. Each
                // round renews the activity and its expected end, and the verdict must not take
                // that for progress.
                for (int i = 0; i < 12; ++i) {
                    s.setActivity(BotStatus::WaitingForRestart);
                    s.setExpectedEnd(t.nowMs() + Minute);
                    advance(t, Minute);
                    s.restarted();
                    s.setActivity(QStringLiteral("Перезапуск"));
                }
            },
            false, "restarts in a row: 12" },
        { "a restart loop after good pages",
            [&](BotStatus &s, test::VirtualTime &t) {
                s.pageCopied();
                // Seven rounds of two minutes make the page 14 minutes old. The last activity is
                // set after the last advance, hence "for 0 min", and its expected end, still two
                // minutes ahead, does not help after restarts in a row.
                for (int i = 0; i < 7; ++i) {
                    advance(t, 2 * Minute);
                    s.restarted();
                    s.setActivity(BotStatus::WaitingForRestart);
                    s.setExpectedEnd(t.nowMs() + 2 * Minute);
                }
            },
            false,
            "no good page for 14 min; now «Ожидание рестарта» for 0 min; restarts in a row: 7" },
        { "the first restart after good passes waits out a long reconnect delay",
            [&](BotStatus &s, test::VirtualTime &t) {
                s.pageCopied();
                s.setActivity(BotStatus::WaitingForRestart);
                s.setExpectedEnd(t.nowMs() + 30 * Minute);
                // No restarted() has been called yet, so this is the first restart and its
                // expected end is honoured like a ceiling: 33 minutes is three past the 30, within
                // the grace.
                advance(t, 33 * Minute);
            },
            true, "" },
        { "the first restart past its delay and the grace",
            [&](BotStatus &s, test::VirtualTime &t) {
                s.pageCopied();
                s.setActivity(BotStatus::WaitingForRestart);
                s.setExpectedEnd(t.nowMs() + 30 * Minute);
                // Six minutes past the expected end is beyond the grace. The reason then gives the
                // age of the page, 36 min, and not the overrun.
                advance(t, 36 * Minute);
            },
            false, "no good page for 36 min" },
        { "the second restart in a row gets no such time",
            [&](BotStatus &s, test::VirtualTime &t) {
                s.pageCopied();
                // This one call makes the wait below the second restart in a row. Its 30-minute
                // delay is therefore ignored, and the page, 11 minutes old, decides.
                s.restarted();
                s.setActivity(BotStatus::WaitingForRestart);
                s.setExpectedEnd(t.nowMs() + 30 * Minute);
                advance(t, 11 * Minute);
            },
            false, "restarts in a row: 1" },
        { "a restart that reads a good page again",
            [&](BotStatus &s, test::VirtualTime &t) {
                advance(t, 20 * Minute);
                s.restarted();
                // The page has to come after the restart and the 20 minutes: the restart itself is
                // no progress, and the start is too old to count.
                s.pageCopied();
                advance(t, Minute);
            },
            true, "" },
        { "stopped for a person, its last page hours ago",
            [&](BotStatus &s, test::VirtualTime &t) {
                s.pageCopied();
                s.setActivity(BotStatus::Stopped);
                // While a person is needed no pages are demanded, so five hours without one, and
                // without an announced ceiling, still pass as alive.
                s.setStanding(BotStatus::Standing::NeedsPerson);
                s.setParked(true);
                advance(t, 5 * Hour);
            },
            true, "" },
        { "waiting for a daily schedule, its last page hours ago",
            [&](BotStatus &s, test::VirtualTime &t) {
                s.pageCopied();
                s.setActivity(BotStatus::Stopped);
                s.setStanding(BotStatus::Standing::AwaitingSchedule);
                advance(t, 5 * Hour);
            },
            true, "" },
        { "playing again after a schedule, no page for 11 min",
            [&](BotStatus &s, test::VirtualTime &t) {
                s.setStanding(BotStatus::Standing::AwaitingSchedule);
                advance(t, 5 * Hour);
                // Back in Playing, pages are demanded again, and the hours spent awaiting the
                // schedule excuse nothing. No page was copied in this story, so the reason speaks
                // of the start.
                s.setStanding(BotStatus::Standing::Playing);
                s.setActivity(QStringLiteral("Проверка версии"));
                advance(t, 11 * Minute);
            },
            false, "no good page since the start" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::VirtualTime time;
        // This must precede the making of the status. An age wrongly measured from clock zero
        // would then be at least 180 minutes and fail "a fresh start".
        time.sleepUntil(3 * Hour); // the clock is not at zero when the bot is made
        BotStatus status(time);
        c.story(status, time);
        const Health health = Health::judge(status, time.nowMs());
        EXPECT_EQ(health.ok, c.ok) << health.reason.toStdString();
        if (c.ok) {
            EXPECT_TRUE(health.reason.startsWith(QStringLiteral("ok")))
                << health.reason.toStdString();
        } else {
            // The expected text holds Cyrillic letters and «» as UTF-8 bytes, so it is decoded
            // explicitly before the comparison.
            EXPECT_TRUE(health.reason.contains(QString::fromUtf8(c.reasonHas)))
                << health.reason.toStdString();
            // The reason of a failed check has to stay on a single line.
            EXPECT_FALSE(health.reason.contains(QLatin1Char('\n')));
        }
    }
}

// Readiness is judged from the status alone, with no time passed in, so the age of the last page
// plays no part in these rows.
TEST(HealthTest, ReadyWhilePlayingNotWhileStoppedForAPerson)
{
    struct Case {
        BotStatus::Standing standing;
        bool parked;
        bool ready;
        const char *reason;
    };
    // Awaiting a schedule is as ready as playing. Being parked changes only the wording of the
    // reason: the verdict is already negative once a person is needed.
    const Case cases[] = {
        { BotStatus::Standing::Playing, false, true, "ok" },
        { BotStatus::Standing::AwaitingSchedule, false, true, "ok" },
        { BotStatus::Standing::NeedsPerson, false, false, "stopped: needs a person" },
        { BotStatus::Standing::NeedsPerson, true, false,
            "stopped: needs a person (parked until SIGTERM)" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason);
        test::VirtualTime time;
        BotStatus status(time);
        status.setStanding(c.standing);
        status.setParked(c.parked);
        const Readiness readiness = Readiness::judge(status);
        EXPECT_EQ(readiness.ok, c.ready);
        // The whole reason is compared here, unlike the substring check of the liveness test.
        EXPECT_EQ(readiness.reason, QString::fromUtf8(c.reason));
    }
}

} // namespace
} // namespace quor
