#include "account/DailyLog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace quor {
namespace {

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
    log.write(QDateTime(day, QTime(23, 59, 58)), QStringLiteral("Старт бота"));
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
    for (const QString &password : { QStringLiteral("секрет123"), QStringLiteral("x1") }) {
        log.setSecret(password);
        log.write(when, QStringLiteral("Вход: ") + password + QStringLiteral(" и ") + password);
    }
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

TEST(DailyLog, OnlyDailyFilesOlderThanTheKeptDaysAreRemoved)
{
    QTemporaryDir temp;
    const QDate today(2026, 3, 1);
    const QStringList names = {
        DailyLog::fileName(today.addDays(-31)), // removed
        DailyLog::fileName(today.addDays(-365)), // removed
        DailyLog::fileName(today.addDays(-30)), // kept: exactly the days kept
        DailyLog::fileName(today),
        DailyLog::fileName(today.addDays(2)), // a clock set back: kept
        QStringLiteral("2020-13-01.log"), // no date
        QStringLiteral("notes.log"),
        QStringLiteral("2020-01-01.log.txt"),
    };
    for (const QString &name : names) {
        QFile file(temp.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QDir().mkdir(temp.filePath(QStringLiteral("2020-01-02.log"))); // a folder: untouched

    const DailyLog log(temp.path());
    EXPECT_EQ(log.removeOlderThan(today, 0), 0); // 0 keeps everything
    EXPECT_EQ(log.removeOlderThan(today, 30), 2);
    QStringList left = QDir(temp.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList expected = names.mid(2);
    expected << QStringLiteral("2020-01-02.log");
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);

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
    EXPECT_EQ(QFileInfo(blocker.fileName()).size(), 0);
}

} // namespace
} // namespace quor
