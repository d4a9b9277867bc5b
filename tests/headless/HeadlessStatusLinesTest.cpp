// The headless runner's status lines: one when the bot starts a wait, stops or waits for a
// restart, with the countdown set right after the change; none for a step of the pass;
// never the same activity twice in a row.
#include "HeadlessStatusLines.h"
#include "HeadlessOperator.h"
#include "OutputLines.h"
#include "platform/Clock.h"
#include "run/BotStatus.h"

#include <QCoreApplication>
#include <QDateTime>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace quor {
namespace {

constexpr qint64 Second = 1000;
constexpr qint64 Minute = 60 * Second;

// The bot's clock, moved by hand.
class HandClock : public Clock {
public:
    qint64 nowMs() const override { return m_now; }
    void advance(qint64 ms) { m_now += ms; }

private:
    qint64 m_now = 7 * Minute;
};

class HeadlessStatusLinesTest : public ::testing::Test {
protected:
    HeadlessStatusLinesTest()
    {
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QCoreApplication>(m_argc, m_argv);
    }
    ~HeadlessStatusLinesTest() override { std::fclose(out); }

    // The lines written so far, without their time, once the event loop has turned.
    QStringList lines()
    {
        QCoreApplication::processEvents();
        return quor::test::outputLines(out);
    }

    // The time of day `ms` from now, as the status line writes it.
    static QString inHoursAndMinutes(qint64 ms)
    {
        return QDateTime::currentDateTime().addMSecs(ms).toString(QStringLiteral("HH:mm"));
    }

    int m_argc = 1;
    char m_name[16] = "headless-tests";
    char *m_argv[2] = { m_name, nullptr };
    std::unique_ptr<QCoreApplication> m_app;
    std::FILE *out = std::tmpfile();
    HeadlessOperator op { out };
    HandClock clock;
    BotStatus status { clock };
    HeadlessStatusLines statusLines { status, op };
};

TEST_F(HeadlessStatusLinesTest, AWaitIsWrittenOnceWithTheCountdownSetRightAfterIt)
{
    const QString before = inHoursAndMinutes(17 * Minute + 40 * Second);
    status.setActivity(QStringLiteral("Патруль"), clock.nowMs() + 60 * Minute);
    status.setExpectedEnd(clock.nowMs() + 17 * Minute + 40 * Second);
    const QString after = inHoursAndMinutes(17 * Minute + 40 * Second);
    const QStringList written = lines();
    ASSERT_EQ(written.size(), 1) << written.join('\n').toStdString();
    const QString line = QStringLiteral("Состояние: Сейчас: патруль, до %1 (ещё 17:40)");
    EXPECT_TRUE(written[0] == line.arg(before) || written[0] == line.arg(after))
        << written[0].toStdString();

    // Nothing every second, and the wait given back after a step inside it is not
    // written again.
    clock.advance(30 * Second);
    EXPECT_EQ(lines().size(), 1);
    const BotStatus::Activity patrol = status.activity();
    status.setActivity(QStringLiteral("Лечение"));
    status.restore(patrol);
    EXPECT_EQ(lines().size(), 1);
    status.setActivity(QStringLiteral("Лечение"));
    EXPECT_EQ(lines().size(), 1);
    status.restore(patrol);
    EXPECT_EQ(lines().size(), 1);

    // The same wait begun again is a new wait.
    clock.advance(20 * Minute);
    status.setActivity(QStringLiteral("Патруль"), clock.nowMs() + 60 * Minute);
    const QStringList again = lines();
    ASSERT_EQ(again.size(), 2);
    EXPECT_TRUE(again[1].startsWith(QStringLiteral("Состояние: Сейчас: патруль, с ")))
        << again[1].toStdString();
    EXPECT_TRUE(again[1].contains(QStringLiteral("(уже 0:00), не дольше чем до ")))
        << again[1].toStdString();
}

TEST_F(HeadlessStatusLinesTest, StepsAreNotWrittenButAStopAndARestartWaitAre)
{
    status.setActivity(QStringLiteral("Обновление персонажа"));
    status.setActivity(QStringLiteral("Лечение"));
    EXPECT_EQ(lines(), QStringList());

    status.setActivity(BotStatus::Stopped);
    EXPECT_EQ(lines(), QStringList({ QStringLiteral("Состояние: Сейчас: остановлен") }));

    status.restarted();
    clock.advance(Minute);
    const QString restartLine = QStringLiteral(
        "Состояние: Сейчас: ожидание рестарта, с %1 (уже 0:00) · рестартов подряд: 1");
    const QString before = restartLine.arg(inHoursAndMinutes(0));
    status.setActivity(BotStatus::WaitingForRestart);
    const QString after = restartLine.arg(inHoursAndMinutes(0));
    const QStringList written = lines();
    ASSERT_EQ(written.size(), 2);
    EXPECT_TRUE(written[1] == before || written[1] == after) << written[1].toStdString();

    // Changes within one turn of the event loop make one line, of the last; a step that
    // replaced the wait before the turn writes nothing.
    status.setActivity(QStringLiteral("Отдых после драки"), clock.nowMs() + 10 * Minute);
    status.setActivity(BotStatus::Stopped);
    status.setActivity(QStringLiteral("Обновление персонажа"));
    EXPECT_EQ(lines().size(), 2);
    status.setActivity(QStringLiteral("Отдых после драки"), clock.nowMs() + 10 * Minute);
    status.setActivity(BotStatus::Stopped);
    const QStringList last = lines();
    ASSERT_EQ(last.size(), 3);
    EXPECT_EQ(last[2], QStringLiteral("Состояние: Сейчас: остановлен · рестартов подряд: 1"));
}

} // namespace
} // namespace quor
