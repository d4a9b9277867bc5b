// The totals per day: counting by the local date, the file across restarts, broken and
// foreign files, clocks that jump.
#include "stats/DailyStatistics.h"
#include "stats/Statistics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quor {
namespace {

// A clock of dates that a test sets.
struct Calendar {
    QDate date { 2026, 12, 14 };
    DailyStatistics::Today today()
    {
        return [this] { return date; };
    }
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

QStringList asideFiles(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList({ QStringLiteral("statistics.json.broken-*") }, QDir::Files);
}

TEST(DailyStatistics, CountsGoToTheDateOfTheirMoment)
{
    Calendar calendar;
    DailyStatistics daily(calendar.today());
    struct Step {
        QDate date;
        DayCount what;
        qint64 amount;
    };
    const QDate dec14(2026, 12, 14);
    const QDate dec15(2026, 12, 15);
    const Step steps[] = {
        { dec14, DayCount::FightsWon, 1 },
        { dec14, DayCount::CoinsWon, 1234 },
        { dec14, DayCount::FightsWon, 1 },
        { dec14, DayCount::OreMetro, 0 }, // nothing
        { dec14, DayCount::CoinsLost, -5 }, // nothing
        { dec15, DayCount::FightsLost, 1 }, // after midnight
        { dec15, DayCount::CoinsLost, 150 },
        { dec15, DayCount::Patrols, 1 },
        { dec15, DayCount::Shifts, 1 },
        { dec15, DayCount::Digs, 1 },
        { dec15, DayCount::OreThimbles, 6 },
        { dec15, DayCount::OreFights, 3 },
        { dec15, DayCount::OreMetro, 12 },
    };
    for (const Step &step : steps) {
        calendar.date = step.date;
        daily.count(step.what, step.amount);
    }
    DayTotals first;
    first[DayCount::FightsWon] = 2;
    first[DayCount::CoinsWon] = 1234;
    DayTotals second;
    second[DayCount::FightsLost] = 1;
    second[DayCount::CoinsLost] = 150;
    second[DayCount::Patrols] = 1;
    second[DayCount::Shifts] = 1;
    second[DayCount::Digs] = 1;
    second[DayCount::OreThimbles] = 6;
    second[DayCount::OreFights] = 3;
    second[DayCount::OreMetro] = 12;
    EXPECT_EQ(daily.days().keys(), (QList<QDate> { dec14, dec15 }));
    EXPECT_EQ(daily.day(dec14), first);
    EXPECT_EQ(daily.day(dec15), second);
}

TEST(DailyStatistics, StatisticsCountIntoTheDayOnlyWhenGivenOne)
{
    Calendar calendar;
    DailyStatistics daily(calendar.today());
    Statistics stats;
    stats.countDay(DayCount::Digs); // no daily statistics: nothing, no crash
    stats.setDaily(&daily);
    int changes = 0;
    daily.setChangeListener([&changes] { ++changes; });
    stats.countDay(DayCount::Digs);
    stats.countDay(DayCount::OreMetro, 7);
    EXPECT_EQ(daily.day(calendar.date)[DayCount::Digs], 1);
    EXPECT_EQ(daily.day(calendar.date)[DayCount::OreMetro], 7);
    EXPECT_EQ(changes, 2);
}

TEST(DailyStatistics, TheDaysSurviveARestartAndAddUp)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(DailyStatistics::FileName);
    Calendar calendar;
    {
        DailyStatistics daily(calendar.today());
        daily.setFile(path);
        EXPECT_TRUE(daily.load().isEmpty()); // no file yet: no line
        EXPECT_TRUE(daily.save().isEmpty()); // nothing counted: nothing written
        EXPECT_FALSE(QFileInfo::exists(path));
        daily.count(DayCount::FightsWon);
        daily.count(DayCount::CoinsWon, 5000000000LL); // beyond int
        calendar.date = calendar.date.addDays(1);
        daily.count(DayCount::Shifts);
        EXPECT_TRUE(daily.save().isEmpty());
        EXPECT_FALSE(daily.hasUnsavedChanges());
    }
    EXPECT_EQ(QFileInfo(path).permissions() & 0x7777,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
            | QFileDevice::WriteUser);
    DailyStatistics again(calendar.today());
    again.setFile(path);
    EXPECT_TRUE(again.load().isEmpty());
    again.count(DayCount::Shifts);
    EXPECT_EQ(again.day(QDate(2026, 12, 14))[DayCount::FightsWon], 1);
    EXPECT_EQ(again.day(QDate(2026, 12, 14))[DayCount::CoinsWon], 5000000000LL);
    EXPECT_EQ(again.day(QDate(2026, 12, 15))[DayCount::Shifts], 2);
    EXPECT_TRUE(again.save().isEmpty());
    DailyStatistics third(calendar.today());
    third.setFile(path);
    third.load();
    EXPECT_EQ(third.days(), again.days());
}

// A file that is broken or not this program's is moved aside whole (never lost), the
// history says so, and the days start afresh and are written anew.
TEST(DailyStatistics, ABrokenOrForeignFileIsSetAsideWithALine)
{
    const struct {
        const char *name;
        QByteArray text;
    } cases[] = {
        { "cut short", R"({"format": "quor-daily-statistics", "version": 1, "days": [{"da)" },
        { "not JSON", "\x01\x02 binary" },
        { "empty", "" },
        { "another program's", R"({"format": "other", "days": []})" },
        { "a later version", R"({"format": "quor-daily-statistics", "version": 2, "days": []})" },
        { "a list on top", R"([1, 2, 3])" },
        { "a day without a date",
            R"({"format": "quor-daily-statistics", "version": 1, "days": [{"fightsWon": 2}]})" },
        { "a negative count", R"({"format": "quor-daily-statistics", "version": 1,
              "days": [{"date": "2026-12-13", "fightsWon": -2}]})" },
        { "a count as text", R"({"format": "quor-daily-statistics", "version": 1,
              "days": [{"date": "2026-12-13", "digs": "3"}]})" },
        { "a fraction", R"({"format": "quor-daily-statistics", "version": 1,
              "days": [{"date": "2026-12-13", "digs": 1.5}]})" },
        { "too large", QByteArray(DailyStatistics::MaxFileSize + 1, ' ') },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(DailyStatistics::FileName);
        write(path, c.text);
        Calendar calendar;
        DailyStatistics daily(calendar.today());
        daily.setFile(path);
        const QStringList lines = daily.load();
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Файл статистики по дням")))
            << lines[0].toStdString();
        EXPECT_TRUE(daily.days().isEmpty());
        const QStringList aside = asideFiles(dir);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(lines[0].contains(aside[0])) << lines[0].toStdString();
        EXPECT_EQ(readAll(dir.filePath(aside[0])), c.text);
        daily.count(DayCount::Digs);
        EXPECT_TRUE(daily.save().isEmpty());
        DailyStatistics reread(calendar.today());
        reread.setFile(path);
        EXPECT_TRUE(reread.load().isEmpty());
        EXPECT_EQ(reread.day(calendar.date)[DayCount::Digs], 1);
    }
}

// A file that can neither be read nor moved aside is never written over.
TEST(DailyStatistics, AFileThatCannotBeReadNorMovedIsNotWrittenOver)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("account"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/statistics.json");
    write(path, "{ broken");
    // The folder read-only: no rename in it (root passes every permission: not testable).
    if (QFile(folder).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner)
        && !QFileInfo(folder).isWritable()) {
        Calendar calendar;
        DailyStatistics daily(calendar.today());
        daily.setFile(path);
        const QStringList lines = daily.load();
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(QStringLiteral("не будут записаны")))
            << lines[0].toStdString();
        daily.count(DayCount::Digs);
        daily.save();
        EXPECT_EQ(readAll(path), QByteArray("{ broken"));
    }
    QFile(folder).setPermissions(
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A write that fails says so once per reason, keeps the days and succeeds later.
TEST(DailyStatistics, AFailedWriteIsSaidOnceAndRetried)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    write(blocker, "a file where the folder should be");
    Calendar calendar;
    DailyStatistics daily(calendar.today());
    daily.setFile(blocker + QStringLiteral("/statistics.json"));
    daily.count(DayCount::Patrols);
    const QStringList first = daily.save();
    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(first[0].startsWith(QStringLiteral("Статистика по дням не записана")))
        << first[0].toStdString();
    EXPECT_TRUE(daily.save().isEmpty()); // the same reason: no second line
    EXPECT_TRUE(daily.hasUnsavedChanges());
    QFile::remove(blocker);
    EXPECT_TRUE(daily.save().isEmpty());
    EXPECT_FALSE(daily.hasUnsavedChanges());
    EXPECT_EQ(daily.day(calendar.date)[DayCount::Patrols], 1);
}

// Clocks that jump: a jump back adds to the older date, a jump ahead counts into the later
// date, and no date is dropped while fewer than 30 later ones exist; a dropped date a right
// clock would keep is said.
TEST(DailyStatistics, ClockJumpsEraseNoDay)
{
    const QDate today(2026, 12, 14);
    struct Case {
        const char *name;
        QList<int> offsets; // days from `today` of each count, in order
        int clockAtSave; // where the clock stands at the save
        QList<int> kept; // the offsets kept, sorted
        int droppedLines;
        qint64 todayCount; // what `today` holds at the end
    };
    QList<int> month;
    for (int d = -29; d <= 0; ++d)
        month << d;
    const Case cases[] = {
        { "back a day and forth", { 0, -1, 0 }, 0, { -1, 0 }, 0, 2 },
        { "back a year", { 0, -365, 0 }, 0, { -365, 0 }, 0, 2 },
        { "ahead a year, then right again", { 0, 365, 0 }, 0, { 0, 365 }, 0, 2 },
        { "a month, then one day more: the oldest goes quietly", month + QList<int> { 1 }, 1,
            month.mid(1) + QList<int> { 1 }, 0, 1 },
        { "a month ahead then back: today stays, the month stays",
            [] {
                QList<int> l;
                for (int d = 100; d < 130; ++d)
                    l << d;
                return l + QList<int> { 0 };
            }(),
            0,
            [] {
                QList<int> l { 0 };
                for (int d = 100; d < 130; ++d)
                    l << d;
                return l;
            }(),
            0, 1 },
        { "a month ahead, the clock staying there: the old day goes quietly",
            QList<int> { -3 } +
                [] {
                    QList<int> l;
                    for (int d = 100; d < 130; ++d)
                        l << d;
                    return l;
                }(),
            129,
            [] {
                QList<int> l;
                for (int d = 100; d < 130; ++d)
                    l << d;
                return l;
            }(),
            0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        Calendar calendar;
        DailyStatistics daily(calendar.today());
        daily.setFile(dir.filePath(DailyStatistics::FileName));
        for (int offset : c.offsets) {
            calendar.date = today.addDays(offset);
            daily.count(DayCount::FightsWon);
        }
        calendar.date = today.addDays(c.clockAtSave);
        const QStringList lines = daily.save();
        EXPECT_EQ(lines.size(), c.droppedLines) << lines.join(u'\n').toStdString();
        QList<int> kept;
        for (const QDate &date : daily.days().keys())
            kept << int(today.daysTo(date));
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(daily.day(today)[DayCount::FightsWon], c.todayCount);
        // Reloaded, the file holds the same days.
        DailyStatistics reread(calendar.today());
        reread.setFile(dir.filePath(DailyStatistics::FileName));
        EXPECT_TRUE(reread.load().isEmpty());
        EXPECT_EQ(reread.days(), daily.days());
    }
}

// A right clock, then the clock 30 days behind the kept ones jumping forward: the days a
// right clock keeps are dropped only when 30 later dates exist, and that is said.
TEST(DailyStatistics, ADroppedRecentDayIsSaid)
{
    QTemporaryDir dir;
    Calendar calendar;
    const QDate today = calendar.date;
    DailyStatistics daily(calendar.today());
    daily.setFile(dir.filePath(DailyStatistics::FileName));
    daily.count(DayCount::Digs); // today
    for (int d = 1; d <= 30; ++d) { // a clock running ahead, 30 days
        calendar.date = today.addDays(100 + d);
        daily.count(DayCount::Digs);
    }
    calendar.date = today.addDays(1); // the right clock again, the next day
    daily.count(DayCount::Shifts);
    const QStringList lines = daily.save();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(today.toString(QStringLiteral("dd.MM.yyyy"))))
        << lines[0].toStdString();
    EXPECT_FALSE(daily.days().contains(today));
    EXPECT_TRUE(daily.days().contains(today.addDays(1))); // today's always stays
    EXPECT_EQ(daily.days().size(), DailyStatistics::KeptDays + 1);
}

TEST(DailyStatistics, TheFileIsPlainJsonWithOneRecordPerDay)
{
    QMap<QDate, DayTotals> days;
    days[QDate(2026, 12, 14)][DayCount::FightsWon] = 3;
    days[QDate(2026, 12, 14)][DayCount::OreMetro] = 12;
    const QByteArray json = DailyStatistics::toJson(days);
    EXPECT_TRUE(json.contains(R"("format": "quor-daily-statistics")")) << json.toStdString();
    EXPECT_TRUE(json.contains(R"("date": "2026-12-14")")) << json.toStdString();
    EXPECT_TRUE(json.contains(R"("fightsWon": 3)")) << json.toStdString();
    EXPECT_TRUE(json.contains(R"("oreMetro": 12)")) << json.toStdString();
    QMap<QDate, DayTotals> back;
    QString why;
    ASSERT_TRUE(DailyStatistics::fromJson(json, &back, &why)) << why.toStdString();
    EXPECT_EQ(back, days);
    // A count the file does not name is zero; a date twice adds up.
    ASSERT_TRUE(DailyStatistics::fromJson(R"({"format": "quor-daily-statistics", "version": 1,
        "days": [{"date": "2026-12-13", "digs": 2}, {"date": "2026-12-13", "digs": 3}]})",
        &back, &why));
    EXPECT_EQ(back.value(QDate(2026, 12, 13))[DayCount::Digs], 5);
    EXPECT_EQ(back.value(QDate(2026, 12, 13))[DayCount::FightsWon], 0);
}

} // namespace
} // namespace quor
