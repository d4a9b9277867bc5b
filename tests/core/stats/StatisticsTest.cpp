/*
 * Checks the ore counters, the hourly table built from them, and the box layout that shows the
 * numbers. The tests add to the public counters, call refresh() to bring the total up to date,
 * then hourlyTick() to append the hour's gain, from which the average follows. The layout test
 * passes a fixed-width measuring function, so its expected positions are plain sums.
 */
#include "stats/Statistics.h"
#include "stats/StatsLayout.h"

#include <gtest/gtest.h>

namespace quor {
namespace {

TEST(Statistics, HourlyTableAndAverageRoundHalfToEven)
{
    Statistics stats;
    stats.refresh();
    EXPECT_EQ(stats.totalOre(), 0);
    EXPECT_EQ(stats.orePerHour(), 0);

    stats.robbedOre += 4;
    stats.metroOre += 6;
    stats.refresh();
    stats.hourlyTick();
    EXPECT_EQ(stats.hourlyOre(), QList<int>({ 10 }));
    EXPECT_EQ(stats.orePerHour(), 10);

    // The table records gains, not totals: the total is now 25, but the second hour adds 25 − 10 =
    // 15.
    stats.thimblesOre += 15;
    stats.refresh();
    stats.hourlyTick();
    EXPECT_EQ(stats.hourlyOre(), QList<int>({ 10, 15 }));
    EXPECT_EQ(stats.orePerHour(), 12); // 12.5 goes to the even 12
}

TEST(Statistics, ZeroHourGivesZero)
{
    Statistics stats;
    stats.refresh();
    stats.hourlyTick();
    EXPECT_EQ(stats.hourlyOre(), QList<int>({ 0 }));
    EXPECT_EQ(stats.orePerHour(), 0);
}

TEST(Statistics, TickUsesTheTotalOfTheLastRefresh)
{
    Statistics stats;
    stats.metroOre = 7; // not refreshed yet
    // The entry comes from the total stored before the tick, still 0, so the 7 is missing from
    // this hour although totalOre() shows it afterwards.
    stats.hourlyTick();
    EXPECT_EQ(stats.hourlyOre(), QList<int>({ 0 }));
    EXPECT_EQ(stats.totalOre(), 7); // the tick refreshes at its end
}

TEST(Statistics, AverageKeepsMovingAfterThreeHundredHours)
{
    Statistics stats;
    for (int hour = 0; hour < 300; ++hour) {
        stats.metroOre += 2;
        stats.refresh();
        stats.hourlyTick();
    }
    EXPECT_EQ(stats.orePerHour(), 2);
    // 300 × 2 + 300 × 6 = 2400 over 600 hours gives 4; an average frozen at the first 300 entries
    // would stay at 2.
    for (int hour = 0; hour < 300; ++hour) {
        stats.metroOre += 6;
        stats.refresh();
        stats.hourlyTick();
    }
    EXPECT_EQ(stats.hourlyOre().size(), 600);
    EXPECT_EQ(stats.hourlyOre().last(), 6);
    EXPECT_EQ(stats.orePerHour(), 4);
}

TEST(Statistics, RoundHalfEvenCases)
{
    struct Case {
        qint64 num, den;
        int expected;
    };
    // Exact halves go to the even neighbour on both sides of zero: 12.5 → 12, 13.5 → 14, −13.5 →
    // −14. Other fractions go to the nearest integer, as in 11/3 → 4.
    const Case cases[] = { { 25, 2, 12 }, { 27, 2, 14 }, { 5, 2, 2 }, { 7, 2, 4 }, { 10, 3, 3 },
        { 11, 3, 4 }, { -25, 2, -12 }, { -27, 2, -14 }, { -10, 3, -3 }, { 0, 5, 0 } };
    for (const Case &c : cases)
        EXPECT_EQ(Statistics::roundHalfEven(c.num, c.den), c.expected) << c.num << "/" << c.den;
}

// Every character 6 pixels wide: the arithmetic of the columns is easy to follow.
int sixEach(const QString &text)
{
    return 6 * int(text.size());
}

TEST(StatsLayout, ColumnsMoveWithTheWidthsOfTheNumbers)
{
    Statistics stats;
    stats.refresh();
    StatsLayout before = StatsLayout::compute(stats, sixEach);
    // Column 1: captions at 5, "Награблено руды:" is 16 characters = 96 px → values at 106.
    EXPECT_EQ(before.captions[0][0].x, 5);
    EXPECT_EQ(before.values[0][0].x, 5 + 96 + 5);
    EXPECT_EQ(before.captions[1][0].x, before.values[0][0].x + 6 + 5);

    stats.robbedGold += 1000000;
    stats.refresh();
    StatsLayout after = StatsLayout::compute(stats, sixEach);
    const auto &gold = after.values[0][0];
    const auto &ore = after.values[0][1];
    EXPECT_EQ(gold.text, QStringLiteral("1000000"));
    EXPECT_EQ(gold.x, before.values[0][0].x); // the wider value starts after the caption
    EXPECT_EQ(ore.x + ore.width, gold.x + gold.width); // right-aligned with each other
    // "0" becomes "1000000", six characters more, so the later columns and the box's edge move by
    // 36 px.
    EXPECT_EQ(after.captions[1][0].x, before.captions[1][0].x + 6 * 6);
    EXPECT_EQ(after.captions[1][1].x, after.captions[1][0].x);
    EXPECT_EQ(after.captions[2][0].x, before.captions[2][0].x + 6 * 6);
    EXPECT_EQ(after.boxWidth, before.boxWidth + 6 * 6);
    const auto &total = after.values[2][1];
    EXPECT_EQ(after.boxWidth, total.x + total.width + 5);
}

} // namespace
} // namespace quor

namespace quor {
namespace {

TEST(Statistics, RefreshTellsTheListenerAfterTheTotalIsNew)
{
    Statistics stats;
    int seenTotal = -1;
    int calls = 0;
    stats.setRefreshListener([&] {
        seenTotal = stats.totalOre();
        ++calls;
    });
    stats.thimblesOre += 3;
    stats.refresh();
    EXPECT_EQ(seenTotal, 3);
    stats.hourlyTick();
    // The second call comes from the refresh inside hourlyTick().
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace quor
