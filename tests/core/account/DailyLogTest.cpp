#include "account/DailyLog.h"

#include "RecordingOperator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace quor {
namespace {

// A file that cannot be opened reads as empty, so a missing log fails a comparison with expected
// text instead of stopping the test.
QString read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(DailyLog, EveryLineGoesToTheFileOfItsDay)
{
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("logs")); // made at the first line
    DailyLog log(folder);
    const QDate day(2026, 12, 14);
    // Two lines just before midnight and one just after: the time given to write() picks the file.
    log.write(QDateTime(day, QTime(23, 59, 58)), QStringLiteral("Старт бота"));
    // One entry has to stay one line in the file, so a run of carriage returns becomes a single
    // space: both "\r\r" and "\r" do.
    log.write(QDateTime(day, QTime(23, 59, 59)),
        QStringLiteral("Атака завершена\r\rПолучено монет: 5\rПолучено руды: 1"));
    log.write(QDateTime(day.addDays(1), QTime(0, 0, 1)), QStringLiteral("Стоп"));

    EXPECT_EQ(read(folder + QStringLiteral("/2026-12-14.log")),
        QStringLiteral("23:59:58  #  Старт бота\n"
                       "23:59:59  #  Атака завершена Получено монет: 5 Получено руды: 1\n"));
    EXPECT_EQ(
        read(folder + QStringLiteral("/2026-12-15.log")), QStringLiteral("00:00:01  #  Стоп\n"));

    // A later start appends to the day's file.
    DailyLog later(folder);
    later.write(QDateTime(day.addDays(1), QTime(8, 0)), QStringLiteral("Старт бота"));
    EXPECT_EQ(read(folder + QStringLiteral("/2026-12-15.log")),
        QStringLiteral("00:00:01  #  Стоп\n08:00:00  #  Старт бота\n"));
}

TEST(DailyLog, ThePasswordNeverReachesTheFile)
{
    QTemporaryDir temp;
    DailyLog log(temp.path());
    const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
    // Each password is written twice in one line, which makes the four masks counted below. The
    // second one shows that a secret of two characters is masked too and that setSecret can be
    // called again.
    for (const QString &password : { QStringLiteral("секрет123"), QStringLiteral("x1") }) {
        log.setSecret(password);
        log.write(when, QStringLiteral("Вход: ") + password + QStringLiteral(" и ") + password);
    }
    // A missing file would pass the two "does not contain" checks, as read() gives an empty text;
    // the count of masks rules that out.
    const QString text = read(temp.filePath(QStringLiteral("2026-01-02.log")));
    EXPECT_FALSE(text.contains(QStringLiteral("секрет123")));
    EXPECT_FALSE(text.contains(QStringLiteral("x1")));
    EXPECT_EQ(text.count(QStringLiteral("***")), 4);
}

TEST(DailyLog, APasswordIsMaskedAlsoWhereTheLineBreaksSpellIt)
{
    // The line breaks of a message become spaces: a password with a space must not be
    // spelled by them.
    struct Case {
        const char *password;
        const char *message;
        const char *line;
    };
    const Case cases[] = {
        { "my pass", "Вход: my\r\npass", "03:04:05  #  Вход: ***" },
        { "пароль 1", "пароль\n 1 и пароль 1", "03:04:05  #  *** и ***" },
        { " ", "a=b\rc d", "03:04:05  #  a=b***c***d" },
        { "a\nb", "x a\nb y", "03:04:05  #  x *** y" },
        { "секрет", "Вход: секрет\r\rдалее", "03:04:05  #  Вход: *** далее" },
    };
    const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        DailyLog log;
        log.setSecret(QString::fromUtf8(c.password));
        EXPECT_EQ(log.line(when, QString::fromUtf8(c.message)), QString::fromUtf8(c.line));
    }
}

QStringList folderEntries(const QString &path)
{
    QStringList names = QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The cleaning against the clock: only names of daily files are touched, and a clock
// that jumped (ahead or back) removes nothing that the right clock would keep.
TEST(DailyLog, TheCleaningNeverFollowsAClockThatJumped)
{
    const QDate real(2026, 3, 1); // the right date: the last file was written today
    // 45 days of history, one file a day, and names that are no daily file.
    QStringList daily;
    for (int back = 0; back < 45; ++back)
        daily << DailyLog::fileName(real.addDays(-back));
    const QStringList others = { QStringLiteral("2020-13-01.log"), QStringLiteral("notes.log"),
        QStringLiteral("2020-01-01.log.txt"), QStringLiteral("2020-01-02.log") /* a folder */ };
    const QStringList lastMonth = daily.mid(0, 31); // today and the 30 days before
    const QStringList everything = daily;

    const struct {
        const char *clock;
        QDate today;
        int days;
        bool writtenToday; // this run has written a line (dated by the clock) before
        QStringList kept; // of the daily files of the folder
    } cases[] = {
        { "right", real, 30, false, lastMonth },
        // Today's file is this run's: kept, and not counted among the newest.
        { "right, a line written", real, 30, true, daily.mid(0, 32) },
        { "right, 0 keeps all", real, 0, false, everything },
        { "right, a week", real, 7, false, daily.mid(0, 8) },
        { "40 days ahead", real.addDays(40), 30, false, lastMonth },
        { "40 days ahead, a line written", real.addDays(40), 30, true, lastMonth },
        { "a year ahead, a week", real.addDays(365), 7, true, daily.mid(0, 8) },
        // Today's file is in the future: kept, and not counted.
        { "a day back", real.addDays(-1), 30, false, daily.mid(0, 32) },
        { "three years back", real.addYears(-3), 30, true, everything },
        { "before the epoch", QDate(1970, 1, 1), 1, false, everything },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clock);
        QTemporaryDir temp;
        for (const QString &name : daily + others.mid(0, 3)) {
            QFile file(temp.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QDir().mkdir(temp.filePath(others.at(3)));
        DailyLog log(temp.path());
        QStringList expected = c.kept + others;
        if (c.writtenToday) {
            ASSERT_TRUE(log.write(QDateTime(c.today, QTime(8, 0)), QStringLiteral("Старт бота")));
            expected << DailyLog::fileName(c.today);
        }
        expected.removeDuplicates();
        expected.sort();
        const int removed = log.removeOlderThan(c.today, c.days);
        EXPECT_EQ(folderEntries(temp.path()), expected);
        EXPECT_EQ(removed, int(daily.size() - c.kept.size()));
    }
}

// However few the files, the newest are kept: a long pause costs no history.
TEST(DailyLog, TheNewestFilesStayAfterALongPause)
{
    QTemporaryDir temp;
    const QDate today(2026, 3, 1);
    const QStringList names
        = { DailyLog::fileName(today.addDays(-400)), DailyLog::fileName(today.addDays(-200)),
              DailyLog::fileName(today.addDays(-100)), DailyLog::fileName(today.addDays(-50)) };
    for (const QString &name : names) {
        QFile file(temp.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const DailyLog log(temp.path());
    EXPECT_EQ(log.removeOlderThan(today, 2), 1); // the three newest stay
    EXPECT_EQ(folderEntries(temp.path()), names.mid(1));
    EXPECT_EQ(DailyLog(temp.filePath(QStringLiteral("missing"))).removeOlderThan(today, 30), 0);
}

TEST(DailyLog, AFolderThatCannotBeWrittenLosesTheLinesQuietly)
{
    QTemporaryDir temp;
    QFile blocker(temp.filePath(QStringLiteral("logs")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    DailyLog log(blocker.fileName());
    log.write(QStringLiteral("Старт бота"));
    log.write(QStringLiteral("Стоп"));
    // The size shows that nothing was written into the file standing in the folder's place; the
    // two writes also had to return without a crash.
    EXPECT_EQ(QFileInfo(blocker.fileName()).size(), 0);
}

// A runner's Operator: every history line also goes to the daily log, the log's own
// failure lines too.
struct LoggingOperator : RecordingOperator {
    DailyLog *log = nullptr;
    void postHistory(const QString &message) override
    {
        RecordingOperator::postHistory(message);
        log->write(message);
    }
};

// A full or read-only disk costs the lines, never the run: a history line for every new
// reason and one notice for every streak of failures.
TEST(DailyLog, AFailureIsToldOncePerReasonAndNotifiedOncePerStreak)
{
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("logs"));
    const QString today = folder + QLatin1Char('/') + DailyLog::fileName(QDate::currentDate());
    DailyLog log(folder);
    LoggingOperator op;
    op.log = &log;
    log.setOperator(&op);
    const QString notice = QStringLiteral("log: ") + DailyLog::failureNotice();
    const auto failures
        = [&op] { return op.history.filter(QStringLiteral("История не записана в файл")); };
    const auto block = [&folder] { // a file where the folder should be (root is refused too)
        QFile file(folder);
        return file.open(QIODevice::WriteOnly);
    };

    ASSERT_TRUE(block());
    op.postHistory(QStringLiteral("Старт бота"));
    op.postHistory(QStringLiteral("Поиск противника"));
    op.postHistory(QStringLiteral("Атака"));
    ASSERT_EQ(failures().size(), 1) << op.history.join('\n').toStdString();
    EXPECT_EQ(failures().at(0),
        DailyLog::failureLine(today, QStringLiteral("не удалось создать папку ") + folder));
    EXPECT_EQ(op.history.size(), 4); // the three lines and the failure's
    EXPECT_EQ(op.notices, QStringList { notice });
    EXPECT_EQ(op.popups, QStringList { DailyLog::failureNotice() });

    // Another reason in the same streak: its line, no second notice.
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().mkpath(today)); // a folder where the day's file should be
    op.postHistory(QStringLiteral("Стоп"));
    EXPECT_EQ(failures().size(), 2);
    EXPECT_EQ(op.notices.size(), 1);

    // The disk is back: the lines go to the file again, and the streak is over.
    ASSERT_TRUE(QDir(today).removeRecursively());
    EXPECT_TRUE(log.write(QStringLiteral("Старт бота")));
    EXPECT_EQ(read(today).count(QStringLiteral("Старт бота")), 1);
    EXPECT_EQ(failures().size(), 2);

    // A new streak with the first reason: told and notified again.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(block());
    EXPECT_FALSE(log.write(QStringLiteral("Стоп")));
    EXPECT_EQ(failures().size(), 3);
    EXPECT_EQ(op.notices, (QStringList { notice, notice }));
}

// The folder and the files are made owner-only: they hold the e-mail and the history.
TEST(DailyLog, TheFolderAndTheFilesAreTheOwnersOnly)
{
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("logs"));
    DailyLog log(folder);
    const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
    ASSERT_TRUE(log.write(when, QStringLiteral("Старт бота")));
    struct stat status { };
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(
        ::stat(QFile::encodeName(folder + QStringLiteral("/2026-01-02.log")).constData(), &status),
        0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

} // namespace
} // namespace quor
