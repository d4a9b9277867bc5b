// The daily schedules in the headless runner: a schedule that shows its message and
// closes the program ends it with status 0 in the middle of a run.

#include "HeadlessProcess.h"
#include "PracticeProcess.h"
#include "settings/ControlValues.h"

#include <QTime>

#include <gtest/gtest.h>

namespace quor::e2e {
namespace {

TEST(ScheduleE2e, AScheduleThatClosesTheProgramEndsItWithStatusZero)
{
    PracticeProcess server;
    ASSERT_TRUE(server.start({}));
    HeadlessProcess runner;

    // The first schedule at this minute, the second at the next: the program may start
    // in either, and the first tick in the minute fires.
    const QTime now = QTime::currentTime();
    const QTime next = now.addSecs(60);
    TestSettings settings;
    settings.more = [now, next](ControlValues &c) {
        c.setText(QStringLiteral("TimerHourEdit"), QString::number(now.hour()));
        c.setText(QStringLiteral("TimerMinEdit"), QString::number(now.minute()));
        c.setText(QStringLiteral("Timer2HourEdit"), QString::number(next.hour()));
        c.setText(QStringLiteral("Timer2MinEdit"), QString::number(next.minute()));
        for (const QString &prefix : { QStringLiteral("Timer"), QStringLiteral("Timer2") }) {
            c.setChecked(prefix + QStringLiteral("PopupMSgEdit"), true);
            c.setChecked(prefix + QStringLiteral("CloseAppEdit"), true);
        }
    };
    ASSERT_TRUE(runner.prepare(server.base(), settings));
    runner.start();

    ASSERT_TRUE(runner.waitForLine(QStringLiteral("Сообщение по таймеру в "), 120000))
        << runner.output().toStdString();
    const std::optional<int> exited = runner.waitForExit(30000);
    ASSERT_TRUE(exited.has_value()) << runner.output().toStdString();
    EXPECT_EQ(*exited, 0) << runner.output().toStdString();
}

} // namespace
} // namespace quor::e2e
