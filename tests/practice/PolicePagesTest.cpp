// The square, the police with the fine and the connections, and the jail, as the bot
// reads them; health and the wanted level coming back with game time.

#include "PracticeTestSupport.h"
#include "RoughSerializer.h"

namespace quor::practice::test {
namespace {

// Pages are compared after serializeRoughly, so the expected markup has capital tag names and
// plain attribute values without quotes, unlike the HTML the server sends.
class PolicePagesTest : public PracticeTest {
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        m_browser->logIn();
    }
    void set(const std::string &query)
    {
        // Encoding keeps a value such as "Кто-то; result=win; loot=10" together as the one value
        // of opponent, since its later "=" and its ";" are escaped.
        ASSERT_EQ(m_browser->control("state?" + encodedQuery(query)).status, 200) << query;
    }
    std::string text(const Page &page) { return serializeRoughly(page.body); }
    std::string value(const std::string &key)
    {
        const std::string state = m_browser->control("state").body;
        // The line break before the key keeps "hp" from matching inside "maxhp". In
        // "a=1\nhp=700\n" the match is at 3, the value starts at 3 + 2 + 2 = 7 and ends before the
        // break at 10, which gives "700".
        const size_t at = state.find("\n" + key + "=");
        return state.substr(at + key.size() + 2, state.find('\n', at + 1) - at - key.size() - 2);
    }
};

TEST_F(PolicePagesTest, FromTheAlleysOverTheSquareToThePoliceAndTheFine)
{
    set("wanted=3&level=6&money=300");
    EXPECT_TRUE(contains(text(m_browser->get("/alley/")), "<A href=\"/square/\">square</A>"));
    const std::string square = text(m_browser->get("/square/"));
    EXPECT_TRUE(contains(square, "<A href=\"/police/\">")) << square;

    std::string police = text(m_browser->get("/police/"));
    EXPECT_TRUE(contains(police, "<TITLE>Милиция</TITLE>"));
    EXPECT_TRUE(contains(police, "onclick=\"policeFine(this)\"")) << police;
    EXPECT_TRUE(contains(police, "Штраф: 300 монет."));
    EXPECT_FALSE(contains(police, "Связи налажены до"));

    // The fine is level × 50; money exactly that pays it, and the wanted level is cleared.
    police = text(m_browser->post("/police/fine/", { { "do.x", "20" }, { "do.y", "9" } }));
    EXPECT_TRUE(contains(police, "Штраф уплачен")) << police;
    EXPECT_EQ(value("money"), "0");
    // A paid fine leaves the level at -1, not at 0.
    EXPECT_EQ(value("wanted"), "-1");
    EXPECT_FALSE(contains(police, "policeFine")) << "nothing left to pay";

    set("wanted=2&money=299");
    // The level is still 6, so the fine is 300 and 299 falls one short; the refusal changes
    // neither money nor wanted level.
    EXPECT_TRUE(contains(text(m_browser->post("/police/fine/", {})), "Не хватает денег на штраф."));
    EXPECT_EQ(value("wanted"), "2");
    EXPECT_EQ(value("money"), "299");
}

TEST_F(PolicePagesTest, ConnectionsShowInsteadOfTheFine)
{
    set("wanted=4&connections=1");
    const std::string police = text(m_browser->get("/police/"));
    // Connections take the fine's place even at wanted level 4.
    EXPECT_TRUE(contains(police, "Связи налажены до ")) << police;
    EXPECT_FALSE(contains(police, "policeFine"));
}

TEST_F(PolicePagesTest, JailSendsEveryPageToThePoliceUntilItEnds)
{
    set("jail=90&speed=0.5");
    for (const char *path : { "/player/", "/alley/", "/square/" }) {
        // get leaves the redirect visible; open, used below, follows it to the police page.
        const Page page = m_browser->get(path);
        EXPECT_EQ(page.status, 303) << path;
        EXPECT_EQ(page.location, "/police/") << path;
    }
    std::string police = text(m_browser->open("/player/"));
    // The 90 seconds of jail appear as 00:01:30. At speed 0.5 a real second takes only half a game
    // second off the countdown.
    EXPECT_TRUE(contains(police, "<TITLE>[00:01:30] Милиция</TITLE>")) << police;
    EXPECT_TRUE(contains(police, "] Милиция</TITLE>"));
    // The serializer keeps data- values in quotes, even a plain one like 0.5.
    EXPECT_TRUE(contains(police, "<SCRIPT src=\"/js/street.js\" data-speed=\"0.5\">"));
    EXPECT_FALSE(contains(police, "policeFine")) << "no fine from the cell";

    set("advance=90");
    police = text(m_browser->open("/player/"));
    EXPECT_FALSE(contains(police, "Милиция</TITLE>")) << "free: the character page again";
    EXPECT_TRUE(contains(text(m_browser->get("/police/")), "<TITLE>Милиция</TITLE>"));
}

TEST_F(PolicePagesTest, AFightAtTheTopOfTheBarShowsItsResultThenTheJail)
{
    set("wanted=5&opponent=Кто-то; result=win; loot=10&jailtime=600");
    m_browser->post("/alley/search/", { { "type", "equal" } });
    const Page attack = m_browser->post("/alley/attack/", {});
    // The result page's address comes from this redirect, so the test cannot go on without it.
    ASSERT_EQ(attack.status, 303);
    // This get would show a 303 if the jail also held back the result page; the alley afterwards
    // does lead to the police.
    const Page result = m_browser->get(attack.location);
    EXPECT_EQ(result.status, 200);
    EXPECT_TRUE(contains(text(result), "Результат боя №"));
    const std::string alley = text(m_browser->open("/alley/"));
    EXPECT_TRUE(contains(alley, "<TITLE>[00:10:00] Милиция</TITLE>")) << alley;
    // The arrest brings the wanted level from 5 down to 0.
    EXPECT_EQ(value("wanted"), "0");
}

TEST_F(PolicePagesTest, HealthAndWantedLevelRecoverWithGameTime)
{
    // Time stands almost still, and both start counting now (nothing to recover first).
    set("speed=0.0001&hp=1000&maxhp=1000&wanted=-5");
    set("hp=100&wanted=1&hpregen=60&wanteddrop=600");
    set("advance=300");
    // hpregen is health per game minute: 300 seconds at 60 give 300, so 100 becomes 400.
    EXPECT_EQ(value("hp"), "400");
    EXPECT_EQ(value("wanted"), "1");
    set("advance=300");
    EXPECT_EQ(value("hp"), "700");
    // The level falls by one per 600 seconds, and the two advances of 300 add up to one such step.
    EXPECT_EQ(value("wanted"), "0");
    EXPECT_TRUE(contains(text(m_browser->get("/player/")), "currenthp>700<"));
}

} // namespace
} // namespace quor::practice::test
