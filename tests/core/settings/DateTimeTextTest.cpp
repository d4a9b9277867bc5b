/*
 * Tests how dates are written and read in the formats of a locale, and how lists of `name=date`
 * lines are cleaned with the help of that. DateTimeText is built from a locale; format() writes a
 * stamp and parse() returns a date or nothing. The cases go from a round trip within one locale,
 * through hand-typed forms, to stamps written under one locale and read under another.
 * cleanDatedList() depends on the same parsing, so a date refused there would cost the user a line
 * of the list.
 */
#include "settings/DateTimeText.h"
#include "settings/DatedLists.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace quor {
namespace {

TEST(DateTimeText, FormatsAndParsesBackInTheUsersLocale)
{
    // Day and month are both below 13 and differ, so swapping them would give 2 January and break
    // the round trip. The seconds are not zero, so a format without them would fail as well.
    const QDateTime stamp(QDate(2024, 2, 1), QTime(17, 6, 7));
    const QDateTime midnight(QDate(2031, 12, 25), QTime(0, 0));
    for (const QLocale &locale : { QLocale(QLocale::Russian, QLocale::Russia),
             QLocale(QLocale::English, QLocale::UnitedStates),
             QLocale(QLocale::German, QLocale::Germany), QLocale::c() }) {
        SCOPED_TRACE(locale.name().toStdString());
        const DateTimeText dates(locale);
        // In Qt's time formats `t` stands for the time zone, which is not to appear in the text.
        EXPECT_FALSE(dates.timeFormat().contains(u't'));
        EXPECT_EQ(dates.parse(dates.format(stamp)), stamp) << dates.format(stamp).toStdString();
        // The time is left out at exactly midnight.
        EXPECT_EQ(dates.format(midnight), locale.toString(midnight.date(), dates.dateFormat()));
        EXPECT_EQ(dates.parse(dates.format(midnight)), midnight);
    }
}

TEST(DateTimeText, ParsesLenientlyAndRejectsWhatIsNotADate)
{
    // The Russian format puts the day first, so 01.02.2024 is 1 February.
    const DateTimeText ru(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(ru.format(QDateTime(QDate(2024, 2, 1), QTime(7, 6, 5))), "01.02.2024 07:06:05");
    // An empty `value` means that the text must be refused. Leading zeros and outer spaces are
    // optional, but an impossible day or hour, or words after the time, make the whole text no
    // date; it is not cut down to its good part.
    const struct {
        const char *text;
        QDateTime value;
    } cases[] = {
        { "01.02.2024 10:11:12", QDateTime(QDate(2024, 2, 1), QTime(10, 11, 12)) },
        { "1.2.2024 7:06:05", QDateTime(QDate(2024, 2, 1), QTime(7, 6, 5)) },
        { "1.2.2024", QDateTime(QDate(2024, 2, 1), QTime(0, 0)) },
        { " 01.02.2024 ", QDateTime(QDate(2024, 2, 1), QTime(0, 0)) },
        { "soon", {} },
        { "", {} },
        { "32.01.2024", {} },
        { "01.02.2024 25:00:00", {} },
        { "01.02.2024 10:11:12 extra", {} },
    };
    for (const auto &c : cases) {
        const auto parsed = ru.parse(QString::fromLatin1(c.text));
        // A refused text becomes a default QDateTime, which equals the empty value in the table.
        EXPECT_EQ(parsed.value_or(QDateTime()), c.value) << c.text;
    }
    // A two-digit year (the American short format) means this century's.
    const DateTimeText us(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.parse(QStringLiteral("2/1/24 5:06:07 PM")),
        QDateTime(QDate(2024, 2, 1), QTime(17, 6, 7)));
}

// Hand-typed dates in the user's own formats: with or without a time, with or without
// seconds; and what is no date.
TEST(DateTimeText, ReadsTimesWithoutSecondsAndOtherNumericForms)
{
    const DateTimeText ru(QLocale(QLocale::Russian, QLocale::Russia));
    const DateTimeText us(QLocale(QLocale::English, QLocale::UnitedStates));
    // The rows refer to the two objects above, so these must outlive the table. An hour alone is
    // no time: `01.02.2024 10` is refused as a whole and not read as midnight. In the American
    // rows 10:00 PM is 22:00 and 12:30 AM is 0:30.
    const struct {
        const DateTimeText &dates;
        const char *text;
        QDateTime value;
    } cases[] = {
        // The Russian short time format: no seconds.
        { ru, "01.02.2024 10:00", QDateTime(QDate(2024, 2, 1), QTime(10, 0)) },
        { ru, "1.2.24 9:05", QDateTime(QDate(2024, 2, 1), QTime(9, 5)) },
        { ru, "2024-02-01 10:00:30", QDateTime(QDate(2024, 2, 1), QTime(10, 0, 30)) },
        { us, "2/1/2024 10:00 PM", QDateTime(QDate(2024, 2, 1), QTime(22, 0)) },
        { us, "2/1/24 12:30 AM", QDateTime(QDate(2024, 2, 1), QTime(0, 30)) },
        { us, "2/1/24", QDateTime(QDate(2024, 2, 1), QTime(0, 0)) },
        // No date at all.
        { ru, "10:00", {} },
        { ru, "01.02", {} },
        { ru, "01.02.2024 10", {} },
        { ru, "skoro 01.02.2024", {} },
        { ru, "01.02.2024 10:00 потом", {} },
        { ru, "01.02.2024 10:61", {} },
        { ru, "31.02.2024", {} },
        { ru, "1.2.3.4.5.6.7", {} },
    };
    for (const auto &c : cases) {
        // One row contains Cyrillic text, so the Latin-1 conversion of the test before would not
        // do.
        const auto parsed = c.dates.parse(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.value_or(QDateTime()), c.value) << c.text;
    }
}

// The program's own stamps stay dates when the system's locale changes between two
// runs: written under each locale, read under each other.
TEST(DateTimeText, StampsWrittenUnderAnyLocaleAreDatesUnderEveryOther)
{
    // The formats differ in the order of day, month and year, in separators and in the words they
    // may contain, so each reader has to understand more than its own form.
    const QList<QLocale> writers = { QLocale(QLocale::Russian, QLocale::Russia),
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::English, QLocale::UnitedKingdom),
        QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France),
        QLocale::c(), QLocale(QLocale::Japanese, QLocale::Japan),
        QLocale(QLocale::Korean, QLocale::SouthKorea), QLocale(QLocale::Chinese, QLocale::China),
        QLocale(QLocale::Hungarian, QLocale::Hungary),
        QLocale(QLocale::Bulgarian, QLocale::Bulgaria), QLocale(QLocale::Arabic, QLocale::Egypt),
        QLocale(QLocale::Ukrainian, QLocale::Ukraine) };
    const QList<QLocale> readers = { QLocale(QLocale::Russian, QLocale::Russia),
        QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c() };
    const QDateTime stamps[] = { QDateTime(QDate(2024, 2, 1), QTime(17, 6, 7)),
        QDateTime(QDate(2024, 11, 22), QTime(9, 30, 0)),
        QDateTime(QDate(2025, 3, 14), QTime(0, 0)) }; // midnight: the date alone
    for (const QLocale &writer : writers) {
        const DateTimeText written(writer);
        for (const QLocale &reader : readers) {
            const DateTimeText read(reader);
            for (const QDateTime &stamp : stamps) {
                const QString text = written.format(stamp);
                const auto parsed = read.parse(text);
                // Only being a date is required in every case. A text such as 01.02.2024 does not
                // show which number is the month, so another locale may come to a different day.
                EXPECT_TRUE(parsed.has_value())
                    << writer.name().toStdString() << " -> " << reader.name().toStdString() << ": "
                    << text.toStdString();
                // The same day when it cannot be taken for the month or the year.
                static const QRegularExpression fourDigitYear(QStringLiteral("\\d{4}"));
                // A day above 12 cannot be a month, and with four digits in the year it cannot be
                // the year either. The 22nd and the 14th qualify, the 1st does not.
                if (parsed && stamp.date().day() > 12 && text.contains(fourDigitYear)) {
                    EXPECT_EQ(parsed->date(), stamp.date()) << text.toStdString();
                }
            }
        }
    }
}

// The cleaning keeps every dated line, whatever the locale wrote or reads it: a list
// stamped under ru_RU loses nothing under C or en_US, nor a hand-typed time without
// seconds; only what is no date goes.
TEST(DatedLists, CleaningAcrossLocalesAndTimeForms)
{
    const DateTimeText ru(QLocale(QLocale::Russian, QLocale::Russia));
    const QDateTime stamp(QDate(2024, 2, 1), QTime(10, 11, 12));
    const QStringList lines = { QStringLiteral("Вася=01.02.2024 10:00"),
        QStringLiteral("Петя=") + ru.format(stamp), QStringLiteral("Коля=2/1/24 10:11:12 AM"),
        QStringLiteral("Маша=01.02.2024"), QStringLiteral("Даша=скоро") };
    // The first four lines, unchanged: the cleaning decides whether a line stays but does not
    // rewrite its date in the reader's format.
    const QStringList kept = lines.mid(0, 4);
    for (const QLocale &reader : { QLocale(QLocale::Russian, QLocale::Russia), QLocale::c(),
             QLocale(QLocale::English, QLocale::UnitedStates),
             QLocale(QLocale::German, QLocale::Germany) }) {
        EXPECT_EQ(cleanDatedList(lines, DateTimeText(reader)), kept) << reader.name().toStdString();
    }
}

// A line is dropped when it has no `=`, or when what follows the first one is not a date, as with
// the extra `=1`. A line with nothing before the `=` is kept, since only the date is judged.
TEST(DatedLists, KeepsOnlyGoodLinesInOrder)
{
    const DateTimeText ru(QLocale(QLocale::Russian, QLocale::Russia));
    const QStringList lines = { "a=01.02.2024 10:11:12", "b=soon", "c=01.02.2024 10:11:12=1", "d",
        "", "=01.02.2024", "e=02.02.2024" };
    EXPECT_EQ(cleanDatedList(lines, ru),
        QStringList({ "a=01.02.2024 10:11:12", "=01.02.2024", "e=02.02.2024" }));
}

} // namespace
} // namespace quor
