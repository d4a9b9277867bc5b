// The thimble man as the server plays him, below the pages: the day's free meetings and
// the tickets, the shop's tickets for a star or a tooth, both games with their prices,
// guesses and ore, the table that every page leads back to, and the character page's
// stars, teeth and ticket.

#include "PracticeTestSupport.h"

namespace quor::practice::test {
namespace {

class ThimblesServerTest : public PracticeTest {
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        m_browser->logIn();
    }
    // Every guess of the game in progress, thimble by thimble, until none are left.
    void guessAll(int thimbles)
    {
        for (int n = 0; n < thimbles; ++n)
            m_browser->post("/thimble/guess/" + std::to_string(n), {});
    }
};

TEST_F(ThimblesServerTest, TheShopSellsATicketForAStarOrAToothWhileTheyLast)
{
    set("stars=1&teeth=1&tickets=0");
    EXPECT_FALSE(contains(m_browser->get("/player/").body, "item3-2.png"));
    EXPECT_TRUE(contains(
        m_browser->post("/berezka/buy/", { { "item", "448" } }).body, "Билет к Моне куплен."));
    EXPECT_EQ(value("stars"), "0");
    EXPECT_EQ(value("tickets"), "1");
    EXPECT_TRUE(contains(
        m_browser->post("/berezka/buy/", { { "item", "448" } }).body, "Не хватает звезд."));
    m_browser->post("/berezka/buy/", { { "item", "446" } });
    EXPECT_EQ(value("teeth"), "0");
    EXPECT_EQ(value("tickets"), "2");
    const std::string character = m_browser->get("/player/").body;
    EXPECT_TRUE(contains(character, "item3-2.png"));
    EXPECT_TRUE(contains(character, "star.png\" alt=\"Звезды\">#0</span>"));
    EXPECT_TRUE(contains(character, "tooth-white.png\" alt=\"Белые зубы\">#0</span>"));
}

TEST_F(ThimblesServerTest, FreeMeetingsThenTicketsSeatThePlayerAndNoneLeftRefuses)
{
    set("meetings=1&meetingsleft=1&tickets=1");
    EXPECT_TRUE(contains(m_browser->get("/metro/").body, "Встреч с Моней на сегодня: 1"));
    EXPECT_TRUE(contains(m_browser->get("/thimble/start/").body, "<title>Наперсточник Моня Шац"));
    // Seated: every other page leads to Моня until the player leaves.
    for (const char *path : { "/player/", "/alley/", "/square/" }) {
        const Page page = m_browser->get(path);
        EXPECT_EQ(page.status, 303) << path;
        EXPECT_EQ(page.location, "/thimble/") << path;
    }
    EXPECT_EQ(m_browser->get("/thimble/leave/").location, "/metro/");
    EXPECT_TRUE(contains(m_browser->get("/metro/").body, "Встреч с Моней на сегодня: 0"));
    EXPECT_EQ(value("monyaseated"), "0");

    m_browser->get("/thimble/start/"); // the ticket
    EXPECT_EQ(value("tickets"), "0");
    EXPECT_EQ(value("monyaseated"), "1");
    m_browser->get("/thimble/leave/");
    EXPECT_FALSE(contains(m_browser->get("/thimble/start/").body, "<title>Наперсточник"));
    EXPECT_EQ(value("monyaseated"), "0");

    // A new game day brings the meetings back.
    set("advance=86400");
    EXPECT_TRUE(contains(m_browser->get("/metro/").body, "Встреч с Моней на сегодня: 1"));
}

TEST_F(ThimblesServerTest, BothGamesTakeTheirMoneyAndPayTheOreFound)
{
    struct Case {
        const char *name;
        int thimbles;
        const char *hits;
        const char *money;
        const char *moneyAfter;
        const char *oreAfter;
        const char *guessed; // the line after the last guess
    };
    const Case cases[] = {
        { "nine, all hide ore", 9, "9", "2000", "500", "106", "<b>6</b>" },
        { "nine, none", 9, "0", "1500", "0", "100", "<b>0</b>" },
        { "two, both hide ore", 2, "9", "500", "0", "102", "<b>2</b>" },
        { "two, none", 2, "0", "600", "100", "100", "<b>0</b>" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        set(std::string("ore=100&thimbleore=2&meetingsleft=3&thimblehits=") + c.hits
            + "&money=" + c.money);
        m_browser->get("/thimble/start/");
        const std::string play = "/thimble/play/" + std::to_string(c.thimbles) + "/";
        EXPECT_TRUE(contains(m_browser->get(play).body,
            "Осталось попыток: <span id=\"naperstki-left\">"
                + std::string(c.thimbles == 9 ? "3" : "1") + "</span>"));
        EXPECT_EQ(value("money"), c.moneyAfter);
        guessAll(c.thimbles);
        const std::string after = m_browser->get("/thimble/").body;
        EXPECT_TRUE(
            contains(after, "naperstki-left\">0</span><br>Угадано: " + std::string(c.guessed)))
            << after;
        EXPECT_EQ(value("ore"), c.oreAfter);
        m_browser->get("/thimble/leave/");
    }
}

TEST_F(ThimblesServerTest, AGameWithoutMoneyEnoughDoesNotBegin)
{
    set("money=1499&meetingsleft=1");
    m_browser->get("/thimble/start/");
    const std::string page = m_browser->get("/thimble/play/9/").body;
    EXPECT_TRUE(contains(page, "Не хватает денег на игру.")) << page;
    EXPECT_FALSE(contains(page, "naperstki-left"));
    EXPECT_EQ(value("money"), "1499");
}

} // namespace
} // namespace quor::practice::test
