// The metro-only run through the cycle: from level 5 every pass goes to the metro; below
// it the run stops with its message.
#include "MetroTestSupport.h"

namespace quor::test {
namespace {

class MetroRunTest : public MetroTest {
protected:
    MetroRunTest()
    {
        // With no pick to buy, the equipment step has no such purchase to make before the metro.
        h.settings.BuyPick = false;
        metro.title = QStringLiteral("Метро");
        onClick[QStringLiteral("metroDig")] = [this] { metro.dig = dugLine(QStringLiteral("2")); };
        // The second pass's search ends the run.
        onClick[QStringLiteral("metroWork")] = [this] {
            // The base fixture records a click before it runs this hook, so the count already
            // includes the current click and reaches 2 on the second search.
            if (clicks.count(QStringLiteral("metroWork")) == 2)
                h.bot().cycle().Stop();
        };
    }
    void characterAtLevel(int level)
    {
        h.site.page(GamePages::Player,
            GamePages::characterPage({ level, 5000, 10, 1000, 1000, QStringLiteral("Vasya"),
                QStringLiteral("<A href=\"/square/\">square</A>") }));
    }
};

TEST_F(MetroRunTest, LevelFiveDigsLevelFourStops)
{
    // Both levels share one fixture, so the clicks and message boxes are cleared for each, while
    // the ore count carries over to the final check.
    for (const int level : { 4, 5 }) {
        SCOPED_TRACE(level);
        clicks.clear();
        h.op.messageBoxes.clear();
        characterAtLevel(level);
        h.cycle().StartMetroOnly();
        if (level == 5) {
            // The first pass searches and digs; the second gets as far as its search, where the
            // hook stops the cycle.
            EXPECT_EQ(clicks, QStringList({ "metroWork", "metroDig", "metroWork" }));
            EXPECT_TRUE(h.op.messageBoxes.isEmpty());
        } else {
            EXPECT_TRUE(clicks.isEmpty());
            EXPECT_EQ(h.op.messageBoxes,
                QStringList { QStringLiteral("У Вас слишком низкий уровень для работы в метро.") });
        }
        // The metro-only mode lasts just for its run, whether that was stopped by the hook or
        // refused for the level.
        EXPECT_EQ(h.bot().run().runMode(), RunMode::Full);
    }
    // One dig of 2 ore at level 5, and nothing from level 4.
    EXPECT_EQ(h.statistics.metroOre, 2);
}

TEST_F(MetroRunTest, APassThatFindsTheMetroPageWaitsForTheSearchInProgress)
{
    // The character page is the metro's while a search runs.
    metro.title = QStringLiteral("[00:01:00] Метро");
    metro.timer = QStringLiteral("60");
    // An empty but non-null string keeps the chance line on the page without a value, as during a
    // search; a null one would drop the line.
    metro.chance = QString("");
    h.site.handle(GamePages::Player,
        [this](const FakeSite::Request &) { return FakeSite::Page { metroPage(metro) }; });
    // The search ends after 30 seconds of fake time, and showMetro() changes the page in place
    // without a click.
    h.time.after(30000, [this] {
        metro.title = QStringLiteral("Метро");
        metro.timer = QStringLiteral("-1");
        metro.chance = QStringLiteral("60");
        showMetro();
    });
    onClick[QStringLiteral("metroDig")] = [this] { h.bot().cycle().Stop(); };
    h.cycle().StartFullCycle();
    EXPECT_TRUE(posted(QStringLiteral("Ждем окончания поиска руды.")));
    // No metroWork comes first: the bot waits for the search already running and does not start
    // another.
    EXPECT_EQ(clicks, QStringList({ "metroDig" }));
}

} // namespace
} // namespace quor::test
