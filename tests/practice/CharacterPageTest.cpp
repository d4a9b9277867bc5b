// The character page carries every value the bot's per-pass readers take, in markup whose
// serialized form gives the readers' markers.

#include "PracticeTestSupport.h"
#include "RoughSerializer.h"

#include "server/Account.h"

namespace quor::practice::test {
namespace {

using CharacterPageTest = PracticeTest;

long long number(std::string text, bool dropSeparators = false)
{
    if (dropSeparators) {
        std::erase(text, ',');
        std::erase(text, '.');
    }
    size_t used = 0;
    const long long value = std::stoll(text, &used);
    return used == text.size() ? value : -1;
}

// What the bot's readers would store, read from the page's serialized form.
Account readAsTheBot(const std::string &serialized)
{
    Account read;
    const auto scan = [&](const std::string &marker, char separator, int k, char terminator) {
        return scanValue(serialized, marker, separator, k, terminator);
    };
    read.money = number(scan("title=\"Монет:", ' ', 1, '"'), true);
    read.ore = number(scan("title=\"Руды:", ' ', 1, '"'));
    read.hp = static_cast<int>(number(scan("currenthp>", '>', 1, '<')));
    read.maxHp = static_cast<int>(number(scan("id=maxhp>", '>', 1, '<')));
    read.level = static_cast<int>(number(scan("<A class=name", '[', 1, ']')));
    read.nick = scan("<IMG class=avatar", '>', 3, ' ');
    read.wanted = static_cast<int>(
        number(scanValue(serialized, "<I class=end>+5</I>", ' ', 1, '0', true)) - 5);
    for (size_t i = 0; i < CharacteristicCount; ++i) {
        read.stats[i] = static_cast<int>(number(
            scan(std::string("label><B>") + characteristicNames()[i] + "</B>", '>', 4, '<')));
    }
    return read;
}

TEST_F(CharacterPageTest, RawMarkupIsModernHtml)
{
    m_browser->logIn();
    const std::string body = m_browser->get("/player/").body;
    for (const char *part : {
             "<meta charset=\"utf-8\">",
             "<span class=\"money\" title=\"Монет: 12,345\">",
             "<span class=\"ore\" title=\"Руды: 321\">",
             "<span id=\"currenthp\">850</span>/<span id=\"maxhp\">1000</span>",
             "<img class=\"avatar\" src=\"/img/avatar.png\" alt=\"\">",
             "<a class=\"name\" href=\"/player/\">Практик <span class=\"level\">[5]</span></a>",
             "<i class=\"end\">+5</i><div class=\"bar\"><div class=\"fill\" style=\"width: 70%\">",
             "<div class=\"label\"><b>Здоровье</b><span class=\"num\">12</span></div>",
             "<div class=\"label\"><b>Харизма</b><span class=\"num\">7</span></div>",
         }) {
        EXPECT_TRUE(contains(body, part)) << part;
    }
    EXPECT_FALSE(contains(body, "<SPAN")) << "tags are written in lower case";
}

TEST_F(CharacterPageTest, ReadersFindEveryValueInTheSerializedForm)
{
    Account level12;
    level12.nick = "Вася_1";
    level12.level = 12;
    level12.money = 1234567;
    level12.ore = 4096;
    level12.hp = 1;
    level12.maxHp = 2500;
    level12.wanted = -4;
    level12.stats = { 100, 2, 33, 4, 555, 6, 77 };
    Account broke;
    broke.money = 0;
    broke.ore = 0;
    broke.wanted = 4;
    broke.level = 1;
    Account calm;
    calm.wanted = 0;
    calm.money = 999;

    for (const Account &account : { Account {}, level12, broke, calm }) {
        SCOPED_TRACE(account.nick + " level " + std::to_string(account.level));
        m_server->withState([&](GameState &state) {
            state.player() = account;
            return 0;
        });
        m_browser->logIn();
        const Page page = m_browser->get("/player/");
        ASSERT_EQ(page.status, 200);
        const Account read = readAsTheBot(serializeRoughly(page.body));
        EXPECT_EQ(read.money, account.money);
        EXPECT_EQ(read.ore, account.ore);
        EXPECT_EQ(read.hp, account.hp);
        EXPECT_EQ(read.maxHp, account.maxHp);
        EXPECT_EQ(read.level, account.level);
        EXPECT_EQ(read.nick, account.nick);
        EXPECT_EQ(read.wanted, account.wanted);
        EXPECT_EQ(read.stats, account.stats);
    }
}

TEST_F(CharacterPageTest, NickIsEscaped)
{
    m_browser->control("state?nick=%3Cb%3E%26");
    m_browser->logIn();
    const std::string body = m_browser->get("/player/").body;
    EXPECT_TRUE(contains(body, "&lt;b&gt;&amp; <span class=\"level\">"));
    EXPECT_FALSE(contains(body, "<b>&"));
}

TEST_F(CharacterPageTest, RaidDayShowsTheTaxiOnGamePages)
{
    m_browser->logIn();
    EXPECT_FALSE(contains(m_browser->get("/player/").body, "taxi.jpg"));
    ASSERT_EQ(m_browser->control("state?raidday=1").status, 200);
    for (const char *path : { "/", "/player/", "/alley/" })
        EXPECT_TRUE(contains(m_browser->get(path).body, "/img/taxi.jpg")) << path;
    EXPECT_EQ(m_browser->get("/img/taxi.jpg").status, 200);
}

TEST_F(CharacterPageTest, AlleyShowsTheRestPeriodInGameTime)
{
    m_browser->logIn();
    EXPECT_FALSE(contains(m_browser->get("/alley/").body, "Отдохните после драки:"));
    m_browser->control("state?cooldown.rest=330&speed=2");
    const std::string body = m_browser->get("/alley/").body;
    EXPECT_TRUE(contains(body,
        "<p class=\"rest\">Отдохните после драки: <span class=\"timer\" data-left=\"330\" "
        "data-speed=\"2\">00:05:30</span></p>"))
        << body;
    EXPECT_TRUE(contains(body, "<script src=\"/js/timers.js\" defer></script>"));
    EXPECT_TRUE(contains(m_browser->get("/js/timers.js").body, "data-left"));
    m_browser->control("state?advance=331");
    EXPECT_FALSE(contains(m_browser->get("/alley/").body, "Отдохните после драки:"));
}

TEST_F(CharacterPageTest, RestOnVisitStartsARestWheneverNoneRuns)
{
    m_browser->logIn();
    m_browser->control("state?restonvisit=90");
    EXPECT_TRUE(contains(m_browser->get("/alley/").body, ">00:01:30</span>"));
    m_browser->control("state?advance=60");
    EXPECT_TRUE(contains(m_browser->get("/alley/").body, ">00:00:30</span>"));
    m_browser->control("state?advance=30");
    EXPECT_TRUE(contains(m_browser->get("/alley/").body, ">00:01:30</span>"));
    // Other pages do not start one.
    m_browser->control("state?cooldown.rest=0&restonvisit=0");
    m_browser->get("/player/");
    EXPECT_FALSE(contains(m_browser->get("/alley/").body, "Отдохните"));
}

} // namespace
} // namespace quor::practice::test
