// What the headless runner writes: one line per history line, message boxes and popups
// with their prefixes, the password never; and which arguments it takes.
#include "HeadlessOperator.h"
#include "HeadlessRunner.h"
#include "OutputLines.h"
#include "account/DailyLog.h"
#include "settings/Settings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace quor {
namespace {

// Drives a HeadlessOperator the way the bot would and compares the text it leaves in a temporary
// stream. The fixture lends the operator its settings, and lines() reads everything written since
// the test began, so each expected list covers the whole test and its order matters. One test
// joins a DailyLog to the operator in both directions, so a failed write comes back as output. The
// last test needs no fixture, since it checks only the parsing of the run mode.
class HeadlessOperatorTest : public ::testing::Test {
protected:
    HeadlessOperatorTest() { op.setSettings(&settings); }
    // A file from tmpfile() is also deleted by this close, so a test leaves nothing behind.
    ~HeadlessOperatorTest() override { std::fclose(out); }

    // The lines written so far, without their time.
    QStringList lines() { return quor::test::outputLines(out); }

    std::FILE *out = std::tmpfile();
    Settings settings;
    // Members are initialised in declaration order, so out has to stay above op, which takes the
    // stream here.
    HeadlessOperator op { out };
};

TEST_F(HeadlessOperatorTest, HistoryMessagesAndPopupsAreOneLineEach)
{
    op.postHistory(QStringLiteral("Старт бота"));
    // The two line breaks before the address must come out as one space, or the message would
    // spread over several lines.
    op.messageBox(QStringLiteral("Для продолжения работы скачайте новую версию бота по адресу:\n\n"
                                 "http://maker.test/quor.php"));
    op.popup(QStringLiteral("\r\rТестовое сообщение"));
    // Four calls but three expected lines: a sound writes nothing.
    op.playSound();
    EXPECT_EQ(lines(),
        QStringList({ QStringLiteral("Старт бота"),
            QStringLiteral("Сообщение: Для продолжения работы скачайте новую версию бота по "
                           "адресу: http://maker.test/quor.php"),
            QStringLiteral("Оповещение: Тестовое сообщение") }));
}

// A daily log that cannot be written (a file where its folder should be) costs one
// history line and one notice; the run's lines still reach standard output.
TEST_F(HeadlessOperatorTest, AFailingDailyLogIsToldOnceAndTheLinesGoOn)
{
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("logs"));
    {
        // The inner block closes the file before the log is used. What stays is an ordinary file
        // at the folder's path, so the folder cannot be created.
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    DailyLog log(folder);
    log.setOperator(&op);
    op.setDailyLog(&log);
    QStringList notices;
    op.setNoticeHandler([&notices](const QString &kind, const QString &) { notices << kind; });
    op.postHistory(QStringLiteral("Старт бота"));
    op.postHistory(QStringLiteral("Стоп"));
    // The failure names the file the log would have used today, inside the folder that could not
    // be made.
    const QString failure = DailyLog::failureLine(
        folder + QLatin1Char('/') + DailyLog::fileName(QDate::currentDate()),
        QStringLiteral("не удалось создать папку ") + folder);
    // The failure and its popup stand between the two history lines: the first write fails, and
    // the second adds only its own line.
    EXPECT_EQ(lines(),
        QStringList({ QStringLiteral("Старт бота"), failure,
            QStringLiteral("Оповещение: История не пишется в файл"), QStringLiteral("Стоп") }));
    EXPECT_EQ(notices, QStringList { QStringLiteral("log") });
}

TEST_F(HeadlessOperatorTest, ThePasswordIsMaskedInEveryKindOfLine)
{
    // Set after the fixture handed over the settings, so the mask has to follow their present
    // value, not the one at setSettings.
    settings.Password = QStringLiteral("s3cret!");
    op.postHistory(QStringLiteral("$Ник: s3cret!"));
    // Each occurrence becomes three asterisks whatever its length, so two side by side give six.
    op.messageBox(QStringLiteral("wrong: s3cret!s3cret!"));
    op.popup(QStringLiteral("s3cret!"));
    const QStringList written = lines();
    EXPECT_EQ(written,
        QStringList({ QStringLiteral("$Ник: ***"), QStringLiteral("Сообщение: wrong: ******"),
            QStringLiteral("Оповещение: ***") }));
}

TEST_F(HeadlessOperatorTest, TheGameTabAtARunsStartIsReported)
{
    int started = 0;
    op.setRunStartedHandler([&started] { ++started; });
    op.showTab(0); // the maker's page: the version notice
    op.showTab(1);
    // Two tabs were shown, so exactly one of them may count as a start.
    EXPECT_EQ(started, 1);
}

TEST(HeadlessCommandLine, RunModeNames)
{
    using Mode = HeadlessRunner::Mode;
    EXPECT_EQ(HeadlessRunner::parseMode({}), Mode::Full);
    EXPECT_EQ(HeadlessRunner::parseMode({ QStringLiteral("start") }), Mode::Full);
    EXPECT_EQ(HeadlessRunner::parseMode({ QStringLiteral("metro") }), Mode::MetroOnly);
    EXPECT_EQ(HeadlessRunner::parseMode({ QStringLiteral("job") }), Mode::JobOnly);
    // Words match exactly, case included; an empty argument is not the same as no argument, and
    // two valid modes together are refused.
    for (const QStringList &bad : { QStringList { QStringLiteral("Start") },
             QStringList { QStringLiteral("--help") }, QStringList { QString() },
             QStringList { QStringLiteral("metro"), QStringLiteral("job") } })
        EXPECT_FALSE(HeadlessRunner::parseMode(bad).has_value()) << bad.join(' ').toStdString();
}

} // namespace
} // namespace quor
