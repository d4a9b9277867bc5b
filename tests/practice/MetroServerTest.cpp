// The metro as the server plays it, below the pages (the bot reads them end to end): the
// shop's prices, the search on game time and what it finds, the dig, the rats, the
// breakdown, and the character page during a search.

#include "PracticeTestSupport.h"

namespace quor::practice::test {
namespace {

class MetroServerTest : public PracticeTest {
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        m_browser->logIn();
        // A search lasts 60 game seconds; nothing random unless a test asks for it.
        set("metro.search=60&metro.ratsearch=60&metro.rat=0&metro.break=0&metro.chance=70"
            "&metro.ore=2&metro.searches=2&metro.ratfound=100");
    }
    std::string metro() { return m_browser->open("/metro/").body; }
    void press(const std::string &path)
    {
        m_browser->post(path, { { "do.x", "20" }, { "do.y", "9" } });
    }
    // Starts a search and lets its game time run out.
    std::string searchToTheEnd(const std::string &path = "/metro/work/")
    {
        press(path);
        set("advance=61");
        return metro();
    }
};

TEST_F(MetroServerTest, TheShopSellsTheGearForItsPrices)
{
    struct Case {
        const char *item;
        const char *money; // before
        const char *ore;
        const char *owned; // the state's key
        bool bought;
    };
    const Case cases[] = {
        { "70", "1500", "0", "metro.pick", true },
        { "70", "1499", "0", "metro.pick", false },
        { "302", "0", "2", "metro.pick", true },
        { "302", "0", "1", "metro.pick", false },
        { "69", "500", "0", "metro.counter", true },
        { "68", "499", "0", "metro.helmet", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item + std::string(" ") + c.money + "/" + c.ore);
        set(std::string("metro.pick=0&metro.counter=0&metro.helmet=0&money=") + c.money
            + "&ore=" + c.ore);
        const Page page = m_browser->open(std::string("/shop/buy/") + c.item + "/");
        EXPECT_EQ(page.status, 200);
        EXPECT_EQ(value(c.owned), c.bought ? "1" : "0");
        EXPECT_EQ(value("money") == "0" && value("ore") == "0", c.bought);
    }
    // The character page lists the gear.
    set("metro.pick=1&metro.helmet=1");
    const std::string character = m_browser->open("/player/").body;
    EXPECT_TRUE(contains(character, "<h2>Кирка</h2>"));
    EXPECT_TRUE(contains(character, "<h2>Шахтерская каска</h2>"));
    EXPECT_FALSE(contains(character, "Счетчик Гейгера"));
    EXPECT_TRUE(contains(m_browser->open("/square/").body, "href=\"/metro/\""));
}

TEST_F(MetroServerTest, ASearchRunsOnGameTimeThenShowsTheChanceAndTheDigFindsOre)
{
    set("metro.chance=100");
    const std::string hall = metro();
    EXPECT_TRUE(contains(hall, "<title>Метро</title>"));
    press("/metro/work/");
    const std::string running = metro();
    EXPECT_TRUE(contains(running, "<title>[00:01:00] Метро</title>"));
    EXPECT_TRUE(contains(running, "id=\"metrodig\" class=\"value\" timer=\"60\""));
    EXPECT_TRUE(contains(running, "<b id=\"ore_chance\"></b>"));
    // The character's page is the metro's.
    const Page character = m_browser->get("/player/");
    EXPECT_EQ(character.location, "/metro/");

    set("advance=61&metro.pick=1&ore=0");
    const std::string over = metro();
    EXPECT_TRUE(contains(over, "<title>[00:00:00] Метро</title>"));
    EXPECT_TRUE(contains(over, "timer=\"-1\""));
    EXPECT_TRUE(contains(over, "<b id=\"ore_chance\">100%</b>"));
    EXPECT_TRUE(contains(over, "metroDig(this)"));

    press("/metro/dig/");
    const std::string dug = metro();
    EXPECT_TRUE(contains(dug,
        "<p class=\"success\">Раскопка была успешной, найдено <span "
        "class=\"ore\"><i class=\"icon\"></i>2</span> руды.</p>"));
    // One search of the descent left: the tunnel's title, a new search offered.
    EXPECT_TRUE(contains(dug, "<title>[00:00:00] Метро</title>"));
    EXPECT_TRUE(contains(dug, "metroWork(this)"));

    // The second dig ends the descent: the hall's plain title.
    searchToTheEnd();
    press("/metro/dig/");
    EXPECT_TRUE(contains(metro(), "<title>Метро</title>"));
}

TEST_F(MetroServerTest, WithoutAPickADigFindsNothing)
{
    set("metro.pick=0&metro.chance=100&ore=0");
    searchToTheEnd();
    press("/metro/dig/");
    EXPECT_TRUE(contains(metro(), "Без кирки здесь не покопаешь."));
    EXPECT_EQ(value("ore"), "0");
}

TEST_F(MetroServerTest, ARatHidesTheWelcomeByItsStyleAndShowsItsLevel)
{
    set("metro.rat=100&metro.ratlevel=7");
    const std::string rat = searchToTheEnd();
    EXPECT_TRUE(contains(rat, "<div style=\"display: none\" id=\"welcome-no-rat\">"));
    EXPECT_TRUE(contains(rat, "<span id=\"ratlevel\">7</span>"));
    EXPECT_TRUE(contains(rat, "metroAttackRat(this)"));
    EXPECT_FALSE(contains(rat, "ore_chance"));
    // The rat blocks a new search until it is fought or fled.
    press("/metro/work/");
    EXPECT_TRUE(contains(metro(), "<span id=\"ratlevel\">7</span>"));
    set("level=7&ore=0");
    press("/metro/rat/attack/");
    const std::string after = metro();
    EXPECT_TRUE(contains(after, "Вы победили крысомаху"));
    EXPECT_TRUE(contains(after, "<title>Метро</title>"));
    EXPECT_TRUE(contains(after, "<div id=\"welcome-no-rat\">"));
    EXPECT_EQ(value("ore"), "1");
}

TEST_F(MetroServerTest, TheRatHuntFindsARatOrNothing)
{
    set("metro.ratlevel=3");
    press("/metro/rat/search/");
    EXPECT_TRUE(contains(metro(), "<span id=\"ratlevel\"></span>"));
    set("advance=61");
    EXPECT_TRUE(contains(metro(), "<span id=\"ratlevel\">3</span>"));
    press("/metro/rat/leave/");

    set("metro.ratfound=0");
    const std::string nothing = searchToTheEnd("/metro/rat/search/");
    EXPECT_TRUE(contains(nothing, "Вы долго бродили по темным коридорам, но так и не смогли"));
    EXPECT_TRUE(contains(nothing, "metroSearchRat(this)"));
}

TEST_F(MetroServerTest, EverythingBreaksHalfwayAndTheWayOutLeadsToTheHall)
{
    set("metro.break=100");
    press("/metro/work/");
    EXPECT_TRUE(contains(metro(), "data-break-at=\"30\""));
    set("advance=31");
    const std::string broken = metro();
    EXPECT_TRUE(contains(broken, "<h1>Все сломалось!</h1>"));
    EXPECT_TRUE(contains(broken, "<title>[00:00:30] Метро</title>"));
    EXPECT_TRUE(contains(broken, ">Улизнуть, пока не заметили</a>"));
    EXPECT_TRUE(contains(m_browser->open("/metro/slip/").body, "<title>Метро</title>"));
}

TEST_F(MetroServerTest, TheScriptAsksForTheEndOfTheSearch)
{
    set("metro.chance=42");
    press("/metro/work/");
    // Before the game time has run out too: the page's countdown decides.
    const std::string fragment = m_browser->open("/metro/result/").body;
    EXPECT_TRUE(contains(fragment, "<b id=\"ore_chance\">42%</b>"));
    EXPECT_TRUE(contains(m_browser->open("/js/metro.js").body, "window.metroAttackRat"));
}

TEST_F(MetroServerTest, KeysAreCheckedAndDescribed)
{
    for (const char *bad : { "metro.chance=0", "metro.chance=50-10", "metro.rat=101",
             "metro.search=0", "metro.pick=2", "metro.unknown=1" })
        EXPECT_EQ(m_browser->control(std::string("state?") + bad).status, 400) << bad;
    set("metro.chance=20-30&metro.ratlevel=4");
    EXPECT_EQ(value("metro.chance"), "20-30");
    EXPECT_EQ(value("metro.ratlevel"), "4");
}

} // namespace
} // namespace quor::practice::test
