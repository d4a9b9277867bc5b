// The police as the server plays them, below the pages (the pages' markers are read
// through the engine in pages/): the fine's effect on the state, the jail's gate over
// every player page, the arrest at the top of the bar, and health and the wanted level
// coming back with game time.

#include "PracticeTestSupport.h"

namespace quor::practice::test {
namespace {

class PoliceServerTest : public PracticeTest {
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        m_browser->logIn();
    }
};

TEST_F(PoliceServerTest, TheFinePaysOnlyWithEnoughMoney)
{
    // The fine is level × 50; money exactly that pays it, and the wanted level is cleared.
    set("wanted=3&level=6&money=300");
    EXPECT_EQ(m_browser->post("/police/fine/", { { "do.x", "20" }, { "do.y", "9" } }).status, 200);
    EXPECT_EQ(value("money"), "0");
    EXPECT_EQ(value("wanted"), "-1");

    set("wanted=2&money=299");
    m_browser->post("/police/fine/", {});
    EXPECT_EQ(value("wanted"), "2");
    EXPECT_EQ(value("money"), "299");
}

TEST_F(PoliceServerTest, JailSendsEveryPageToThePoliceUntilItEnds)
{
    set("jail=90&speed=0.5");
    for (const char *path : { "/player/", "/alley/", "/square/" }) {
        const Page page = m_browser->get(path);
        EXPECT_EQ(page.status, 303) << path;
        EXPECT_EQ(page.location, "/police/") << path;
    }
    EXPECT_EQ(m_browser->get("/police/").status, 200);
    set("advance=90");
    EXPECT_EQ(m_browser->get("/player/").status, 200) << "free";
}

TEST_F(PoliceServerTest, AFightAtTheTopOfTheBarShowsItsResultThenTheJail)
{
    set("wanted=5&opponent=Кто-то; result=win; loot=10&jailtime=600");
    m_browser->post("/alley/search/", { { "type", "equal" } });
    const Page attack = m_browser->post("/alley/attack/", {});
    ASSERT_EQ(attack.status, 303);
    EXPECT_EQ(m_browser->get(attack.location).status, 200) << "a fight's result passes the jail";
    EXPECT_EQ(m_browser->get("/alley/").location, "/police/");
    EXPECT_EQ(value("wanted"), "0");
}

TEST_F(PoliceServerTest, HealthAndWantedLevelRecoverWithGameTime)
{
    // Time stands almost still, and both start counting now (nothing to recover first).
    set("speed=0.0001&hp=1000&maxhp=1000&wanted=-5");
    set("hp=100&wanted=1&hpregen=60&wanteddrop=600");
    set("advance=300");
    EXPECT_EQ(value("hp"), "400");
    EXPECT_EQ(value("wanted"), "1");
    set("advance=300");
    EXPECT_EQ(value("hp"), "700");
    EXPECT_EQ(value("wanted"), "0");
}

} // namespace
} // namespace quor::practice::test
