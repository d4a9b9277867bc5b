// The metrics text: the families, their values from the status, the counters and the
// statistics, the times in unix seconds, the label escaped, and nothing of the account.
#include "probes/Metrics.h"
#include "VirtualTime.h"
#include "run/BotStatus.h"
#include "stats/Statistics.h"

#include <QRegularExpression>
#include <QSet>

#include <functional>

#include <gtest/gtest.h>

namespace quor {
namespace {

// The clock and the status work in milliseconds while the metrics print seconds, so expected
// timestamps are these values divided by 1000.
constexpr qint64 Second = 1000;
constexpr qint64 Minute = 60 * Second;
// The wall time at the virtual clock's start: 2027-01-02 14:00:00 UTC.
constexpr qint64 WallAtZeroMs = 1798898400000;

class MetricsTest : public ::testing::Test {
protected:
    // The virtual and the wall time are passed together, always WallAtZeroMs apart, so a moment of
    // the status has one exact unix time: two virtual minutes give 1798898400 + 120 = 1798898520.
    QString text()
    {
        return metricsText(
            { status, stats, time.nowMs(), WallAtZeroMs + time.nowMs(), QStringLiteral("4.8") });
    }
    // Drops the HELP and TYPE lines but keeps the order of the rest, so comparing the list also
    // catches a sample that is extra, absent or out of place.
    QStringList samples()
    {
        QStringList out;
        for (const QString &line : text().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.startsWith(QLatin1Char('#')))
                out << line;
        return out;
    }

    // The status is constructed from this clock, and members are initialised in declaration order,
    // so the clock has to stay above it.
    test::VirtualTime time;
    BotStatus status { time };
    Statistics stats;
};

TEST_F(MetricsTest, TheNumbersOfARun)
{
    status.pageCopied();
    // The first page is read at zero and two more at two minutes: the total is 3, while the
    // timestamp is that of the last page.
    time.sleepUntil(2 * Minute);
    status.pageCopied();
    status.pageCopied();
    ++status.counters().fightsWon;
    ++status.counters().fightsWon;
    ++status.counters().fightsLost;
    ++status.counters().restartsArmed;
    ++status.counters().reLoginsArmed;
    status.restarted();
    // The four amounts differ from each other, so a value printed under the wrong kind would fail
    // the comparison.
    stats.robbedGold = 1234;
    stats.robbedOre = 3;
    stats.thimblesOre = 7;
    stats.metroOre = 11;
    status.setActivity(QStringLiteral("Патруль"), time.nowMs() + 30 * Minute);
    // The odd 500 ms shows that fractions survive: 120 + 600 + 0.5 seconds after the start is
    // 1798899120.500. The ceiling above lies at 120 + 1800 seconds, which is 1798900320.000.
    status.setExpectedEnd(time.nowMs() + 10 * Minute + 500);

    const QStringList expected = {
        QStringLiteral("quor_build_info{version=\"4.8\"} 1"),
        QStringLiteral("quor_pages_read_total 3"),
        QStringLiteral("quor_fights_total{result=\"won\"} 2"),
        QStringLiteral("quor_fights_total{result=\"lost\"} 1"),
        QStringLiteral("quor_loot_total{kind=\"coins\"} 1234"),
        QStringLiteral("quor_loot_total{kind=\"ore\"} 3"),
        QStringLiteral("quor_loot_total{kind=\"thimbles_ore\"} 7"),
        QStringLiteral("quor_loot_total{kind=\"metro_ore\"} 11"),
        QStringLiteral("quor_restarts_total 1"),
        QStringLiteral("quor_relogins_total 1"),
        QStringLiteral("quor_restarts_in_row 1"),
        QStringLiteral("quor_last_good_page_timestamp_seconds 1798898520.000"),
        QStringLiteral("quor_activity_info{label=\"Патруль\"} 1"),
        QStringLiteral("quor_activity_since_timestamp_seconds 1798898520.000"),
        QStringLiteral("quor_activity_expected_end_timestamp_seconds 1798899120.500"),
        QStringLiteral("quor_activity_ceiling_timestamp_seconds 1798900320.000"),
        QStringLiteral("quor_healthy 1"),
        QStringLiteral("quor_needs_person 0"),
        QStringLiteral("quor_parked 0"),
    };
    EXPECT_EQ(samples(), expected) << text().toStdString();
}

TEST(MetricsCasesTest, AFreshStartARunStoppedForAPersonAndOneWithoutProgress)
{
    struct Case {
        const char *name;
        std::function<void(BotStatus &, test::VirtualTime &)> story;
        QStringList has;
        QStringList hasNot; // no sample of these families
    };
    const Case cases[] = {
        { "a fresh start: no page yet, not a wait", [](BotStatus &, test::VirtualTime &) {},
            { QStringLiteral("quor_pages_read_total 0"),
                QStringLiteral("quor_last_good_page_timestamp_seconds 0"),
                QStringLiteral("quor_activity_info{label=\"Остановлен\"} 1"),
                QStringLiteral("quor_healthy 1"), QStringLiteral("quor_needs_person 0"),
                QStringLiteral("quor_parked 0") },
            { QStringLiteral("quor_activity_expected_end_timestamp_seconds "),
                QStringLiteral("quor_activity_ceiling_timestamp_seconds ") } },
        { "stopped for a person and parked, an hour on",
            [](BotStatus &s, test::VirtualTime &t) {
                s.setActivity(BotStatus::Stopped);
                s.setStanding(BotStatus::Standing::NeedsPerson);
                s.setParked(true);
                // An hour without a page would be unhealthy while playing. Here the bot needs a
                // person, so it stays healthy and the need shows in its own gauge.
                t.sleepUntil(t.nowMs() + 60 * Minute);
            },
            { QStringLiteral("quor_needs_person 1"), QStringLiteral("quor_parked 1"),
                QStringLiteral("quor_healthy 1") },
            {} },
        { "no good page for 11 minutes",
            [](BotStatus &s, test::VirtualTime &t) {
                // Copied at virtual zero, this page prints the wall time of the start,
                // 1798898400.000, which differs from the bare 0 printed when there was no page at
                // all.
                s.pageCopied();
                t.sleepUntil(t.nowMs() + 11 * Minute);
            },
            { QStringLiteral("quor_healthy 0"), QStringLiteral("quor_needs_person 0"),
                QStringLiteral("quor_last_good_page_timestamp_seconds 1798898400.000") },
            {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::VirtualTime time;
        BotStatus status(time);
        Statistics stats;
        c.story(status, time);
        const QString text = metricsText(
            { status, stats, time.nowMs(), WallAtZeroMs + time.nowMs(), QStringLiteral("4.8") });
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : c.has)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << " not in\n"
                                              << text.toStdString();
        // Absence is tested by prefix because the value is unknown. The prefixes end in a space,
        // which follows the name directly in a sample without labels.
        for (const QString &start : c.hasNot)
            for (const QString &line : lines)
                EXPECT_FALSE(line.startsWith(start)) << line.toStdString();
    }
}

// The format's rules: every sample belongs to the family whose HELP and TYPE lines came
// just before it, each family once, every name prefixed and well formed.
TEST_F(MetricsTest, EveryFamilyHasItsHelpAndTypeOnce)
{
    // Both the ceiling and the expected end are set so that the two families left out when there
    // is no wait are also in the text and get checked.
    status.setActivity(QStringLiteral("Поиск руды"), time.nowMs() + Minute);
    status.setExpectedEnd(time.nowMs() + Second);
    const QRegularExpression help(QStringLiteral("^# HELP (quor_[a-z_]+) \\S.*$"));
    const QRegularExpression type(QStringLiteral("^# TYPE (quor_[a-z_]+) (counter|gauge)$"));
    // A label value may hold no bare quote, backslash or newline, only their escaped forms. The
    // number is digits and dots, so a sign or an exponent would fail.
    const QRegularExpression sample(
        QStringLiteral("^(quor_[a-z_]+)(\\{[a-z_]+=\"(?:[^\"\\\\\\n]|\\\\[\\\\\"n])*\""
                       "(?:,[a-z_]+=\"(?:[^\"\\\\\\n]|\\\\[\\\\\"n])*\")*\\})? [0-9.]+$"));
    QSet<QString> families;
    QString current;
    QString helped;
    const QString all = text();
    // Checked before the loop, because SkipEmptyParts would hide whether the last line is
    // terminated.
    ASSERT_TRUE(all.endsWith(QLatin1Char('\n')));
    for (const QString &line : all.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        SCOPED_TRACE(line.toStdString());
        if (const auto m = help.match(line); m.hasMatch()) {
            helped = m.captured(1);
            // The check has to come before the insert, which would otherwise make every family
            // look repeated.
            EXPECT_FALSE(families.contains(helped));
            families.insert(helped);
        } else if (const auto t = type.match(line); t.hasMatch()) {
            EXPECT_EQ(t.captured(1), helped);
            // A family becomes current only at its TYPE line, so a sample placed between HELP and
            // TYPE is compared with the previous family and fails.
            current = helped;
            if (t.captured(2) == QLatin1String("counter")) {
                EXPECT_TRUE(current.endsWith(QLatin1String("_total")));
            }
        } else {
            const auto s = sample.match(line);
            // A line that is neither HELP nor TYPE must be a sample. The test stops here
            // otherwise, since there would be no captured name to compare.
            ASSERT_TRUE(s.hasMatch());
            EXPECT_EQ(s.captured(1), current);
        }
    }
}

TEST(MetricsLabelTest, LabelValuesAreEscaped)
{
    struct Case {
        QString value;
        QString escaped;
    };
    // In the row with all three special characters, backslash, quote and newline become six
    // characters. Backslashes added for the quote and the newline must not be escaped again, so
    // replacing in sequence works only with the backslash first.
    const Case cases[] = {
        { QStringLiteral("Отдых после драки"), QStringLiteral("Отдых после драки") },
        { QStringLiteral("a \"quoted\" wait"), QStringLiteral("a \\\"quoted\\\" wait") },
        { QStringLiteral("back\\slash"), QStringLiteral("back\\\\slash") },
        { QStringLiteral("two\nlines"), QStringLiteral("two\\nlines") },
        { QStringLiteral("\\\"\n"), QStringLiteral("\\\\\\\"\\n") },
        { QString(), QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(metricsLabelValue(c.value), c.escaped);
    }
}

TEST_F(MetricsTest, AnEscapedLabelStaysOneSample)
{
    // samples() splits the text at newlines, so a raw one in the label would cut this sample in
    // two and the whole-line search would not find it.
    status.setActivity(QStringLiteral("Ожидание «x»\n\"y\"\\"));
    EXPECT_TRUE(samples().contains(
        QStringLiteral("quor_activity_info{label=\"Ожидание «x»\\n\\\"y\\\"\\\\\"} 1")))
        << text().toStdString();
}

} // namespace
} // namespace quor
