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

    // A schedule fires when the clock enters its minute, not when the program starts in
    // it: the first schedule at the next minute, the second at the one after it, for a
    // program that starts only once the next minute has begun.
    const QTime now = QTime::currentTime();
    const QTime first = now.addSecs(60);
    const QTime next = now.addSecs(120);
    TestSettings settings;
    settings.more = [first, next](ControlValues &c) {
        c.setText(QStringLiteral("TimerHourEdit"), QString::number(first.hour()));
        c.setText(QStringLiteral("TimerMinEdit"), QString::number(first.minute()));
        c.setText(QStringLiteral("Timer2HourEdit"), QString::number(next.hour()));
        c.setText(QStringLiteral("Timer2MinEdit"), QString::number(next.minute()));
        for (const QString &prefix : { QStringLiteral("Timer"), QStringLiteral("Timer2") }) {
            c.setChecked(prefix + QStringLiteral("PopupMSgEdit"), true);
            c.setChecked(prefix + QStringLiteral("CloseAppEdit"), true);
        }
    };
    ASSERT_TRUE(runner.prepare(server.base(), settings));
    runner.start();

    ASSERT_TRUE(runner.waitForLine(QStringLiteral("Сообщение по таймеру в "), 150000))
        << runner.output().toStdString();
    const std::optional<int> exited = runner.waitForExit(25000);
    ASSERT_TRUE(exited.has_value()) << runner.output().toStdString();
    EXPECT_EQ(*exited, 0) << runner.output().toStdString();
}

} // namespace
} // namespace quor::e2e
