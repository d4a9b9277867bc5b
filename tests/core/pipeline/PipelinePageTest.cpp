// What the oil pipeline reads from its pages: the valves passed (split at the tenth) and
// the fight's winner.
#include "pipeline/PipelinePage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quor::test {
namespace {

// A pipeline page that ticks the given valves and leaves the others bare.
QString valves(std::initializer_list<int> ticked)
{
    QString page = QStringLiteral("<UL class=pipeline>");
    for (int valve = 1; valve <= 16; ++valve) {
        const bool tick = std::find(ticked.begin(), ticked.end(), valve) != ticked.end();
        page += tick
            ? QStringLiteral("<LI class=valve><I class=\"icon-ok-tick pulp%1\"></I>%1</LI>")
                  .arg(valve)
            : QStringLiteral("<LI class=valve>%1</LI>").arg(valve);
    }
    return page + QStringLiteral("</UL>");
}

TEST(PipelinePageTest, ValvesPassedSplitAtTheTenth)
{
    struct Case {
        const char *name;
        QString page;
        int passed;
    };
    const Case cases[] = {
        { "none ticked", valves({}), 0 },
        { "no pipeline at all", QStringLiteral("<P>Тверская</P>"), 0 },
        { "the first", valves({ 1 }), 1 },
        { "one to nine", valves({ 1, 2, 3, 4, 5, 6, 7, 8, 9 }), 9 },
        { "one to ten", valves({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }), 10 },
        { "one to eleven", valves({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }), 11 },
        { "all sixteen", valves({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 }), 16 },
        { "the tenth alone", valves({ 10 }), 10 },
        // Without the tenth only 1 … 9 are looked at, and "pulp11" holds "pulp1".
        { "the eleventh without the tenth", valves({ 11 }), 1 },
        { "the sixteenth without the tenth", valves({ 16 }), 1 },
        { "the twelfth without the tenth", valves({ 12 }), 1 },
        // Each tick found sets the count to its number: the highest one counts.
        { "a gap", valves({ 1, 2, 5 }), 5 },
        { "the tenth and the fourteenth", valves({ 10, 14 }), 14 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PipelinePage::ValvesPassed(c.page), c.passed);
    }
}

TEST(PipelinePageTest, TheWinnerIsTheOwnNickRightAfterTheMarker)
{
    const QString won = QStringLiteral(
        "<DIV class=winner>Победитель: <B><B>Vasya</B> <SPAN class=level>[12]</SPAN></B></DIV>");
    const QString lost = QStringLiteral("<DIV class=winner>Победитель: <B><B>Взяточник</B> <SPAN "
                                        "class=level>[11]</SPAN></B></DIV>");
    EXPECT_TRUE(PipelinePage::Won(won, QStringLiteral("Vasya")));
    EXPECT_FALSE(PipelinePage::Won(lost, QStringLiteral("Vasya")));
    EXPECT_FALSE(PipelinePage::Won(QStringLiteral("<P>Vasya</P>"), QStringLiteral("Vasya")));
    // The nick elsewhere on the page is no win.
    EXPECT_FALSE(PipelinePage::Won(lost + QStringLiteral("<B>Vasya</B>"), QStringLiteral("Vasya")));
    // A nick that could not be read wins nothing, though the marker is there.
    EXPECT_FALSE(PipelinePage::Won(won, QString()));
    EXPECT_FALSE(PipelinePage::Won(lost, QString()));
}

} // namespace
} // namespace quor::test
