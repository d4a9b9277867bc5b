#include "settings/DateTimeText.h"
#include "settings/DatedLists.h"

#include <gtest/gtest.h>

namespace quor {
namespace {

TEST(DateTimeText, FormatsAndParsesBackInTheUsersLocale)
{
    const QDateTime stamp(QDate(2024, 2, 1), QTime(17, 6, 7));
    const QDateTime midnight(QDate(2031, 12, 25), QTime(0, 0));
    for (const QLocale &locale : { QLocale(QLocale::Russian, QLocale::Russia),
             QLocale(QLocale::English, QLocale::UnitedStates),
             QLocale(QLocale::German, QLocale::Germany), QLocale::c() }) {
        SCOPED_TRACE(locale.name().toStdString());
        const DateTimeText dates(locale);
        EXPECT_FALSE(dates.timeFormat().contains(u't'));
        EXPECT_EQ(dates.parse(dates.format(stamp)), stamp) << dates.format(stamp).toStdString();
        // The time is left out at exactly midnight.
        EXPECT_EQ(dates.format(midnight), locale.toString(midnight.date(), dates.dateFormat()));
        EXPECT_EQ(dates.parse(dates.format(midnight)), midnight);
    }
}

TEST(DateTimeText, ParsesLenientlyAndRejectsWhatIsNotADate)
{
    const DateTimeText ru(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(ru.format(QDateTime(QDate(2024, 2, 1), QTime(7, 6, 5))), "01.02.2024 07:06:05");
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
        EXPECT_EQ(parsed.value_or(QDateTime()), c.value) << c.text;
    }
    // A two-digit year (the American short format) means this century's.
    const DateTimeText us(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.parse(QStringLiteral("2/1/24 5:06:07 PM")),
        QDateTime(QDate(2024, 2, 1), QTime(17, 6, 7)));
}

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
