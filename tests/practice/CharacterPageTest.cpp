// The character page, the raid day's taxi and the alleys' rest as the server writes them.

#include "PracticeTestSupport.h"

#include <algorithm>
#include <vector>

namespace quor::practice::test {
namespace {

using CharacterPageTest = PracticeTest;

// The page's lines without their indentation.
std::vector<std::string> linesOf(const std::string &page)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // An empty page gives no lines, and a final newline adds no empty line after it: "a\n" gives
    // just "a".
    while (start < page.size()) {
        size_t end = page.find('\n', start);
        // A last line without a newline runs to the end of the page; start then passes the size
        // and the loop ends.
        if (end == std::string::npos)
            end = page.size();
        const std::string line = page.substr(start, end - start);
        const size_t text = line.find_first_not_of(' ');
        // Blank lines are kept as empty strings. They need the separate case because substr()
        // throws when it is given npos as its start. Only spaces are stripped, so a tab would stay
        // in the line.
        lines.push_back(text == std::string::npos ? std::string() : line.substr(text));
        start = end + 1;
    }
    return lines;
}

// The page as a templating site writes it: lower-case tags, quoted attributes, one element
// a line, indented by two spaces a level. What the bot reads from it in the engine's page
// text is checked by the page tests (pages/).
TEST_F(CharacterPageTest, RawMarkupIsTemplatedHtml)
{
    m_browser->logIn();
    const std::string body = m_browser->get("/player/").body;
    const std::vector<std::string> lines = linesOf(body);
    // Each entry must equal a whole line, so an element that shares its line with another, or has
    // its attributes in another order, fails the test. The order of the lines and repeated lines
    // are not checked.
    for (const char *line : {
             "<title>Персонаж</title>",
             "<meta charset=\"utf-8\">",
             "<span class=\"money\" title=\"Монет: 12,345\">12,345</span>",
             "<span class=\"ore\" title=\"Руды: 321\">321</span>",
             "<span id=\"currenthp\">850</span>/<span id=\"maxhp\">1000</span>",
             "<img class=\"avatar\" src=\"/img/avatar.png\" alt=\"\">",
             "<a class=\"name\" href=\"/player/\">Практик <span class=\"level\">[5]</span></a>",
             "<i class=\"end\">+5</i>",
             "<div class=\"fill\" style=\"width: 70%\"></div>",
             "<b>Здоровье</b>",
             "<span class=\"num\">12</span>",
             "<b>Харизма</b>",
             "<span class=\"num\">7</span>",
         }) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    // This looks in the raw body because linesOf() has removed the indentation: 8 spaces before
    // the div and 10 before the link inside it are one level apart.
    EXPECT_TRUE(contains(body, "\n        <div class=\"who\">\n          <a class=\"name\""))
        << body;
    EXPECT_FALSE(contains(body, "<SPAN")) << "tags are written in lower case";
    EXPECT_FALSE(contains(body, "\t"));
}

TEST_F(CharacterPageTest, NickIsEscaped)
{
    // The nick is "<b>&" in percent-encoding. A bare "&" would end the value and begin the next
    // key of the query.
    m_browser->control("state?nick=%3Cb%3E%26");
    m_browser->logIn();
    const std::string body = m_browser->get("/player/").body;
    EXPECT_TRUE(contains(body, "&lt;b&gt;&amp; <span class=\"level\">"));
    // The escaped form being there does not rule out a second, raw copy elsewhere on the page.
    EXPECT_FALSE(contains(body, "<b>&"));
}

TEST_F(CharacterPageTest, RaidDayShowsTheTaxiOnGamePages)
{
    m_browser->logIn();
    // Checked before the raid day is set, so that the picture found later is known to come from
    // it.
    EXPECT_FALSE(contains(m_browser->get("/player/").body, "taxi.jpg"));
    // An assertion, as the checks below mean nothing if the raid day was not accepted.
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
    // 330 seconds of game time are written as 00:05:30. The speed stands beside them for the
    // page's script, as at speed 2 a game second lasts half a real one.
    EXPECT_TRUE(contains(body,
        "<p class=\"rest\">Отдохните после драки: <span class=\"timer\" data-left=\"330\" "
        "data-speed=\"2\">00:05:30</span></p>"))
        << body;
    EXPECT_TRUE(contains(body, "<script src=\"/js/timers.js\" defer></script>"));
    EXPECT_TRUE(contains(m_browser->get("/js/timers.js").body, "data-left"));
    // One second more than the 330 of the rest, so it is surely over.
    m_browser->control("state?advance=331");
    EXPECT_FALSE(contains(m_browser->get("/alley/").body, "Отдохните после драки:"));
}

TEST_F(CharacterPageTest, RestOnVisitStartsARestWheneverNoneRuns)
{
    m_browser->logIn();
    m_browser->control("state?restonvisit=90");
    EXPECT_TRUE(contains(m_browser->get("/alley/").body, ">00:01:30</span>"));
    m_browser->control("state?advance=60");
    // A visit during a rest does not start it anew: 90 - 60 leaves 30 seconds.
    EXPECT_TRUE(contains(m_browser->get("/alley/").body, ">00:00:30</span>"));
    m_browser->control("state?advance=30");
    // The other 30 seconds end the first rest, so this visit finds none running and starts a full
    // 90 again.
    EXPECT_TRUE(contains(m_browser->get("/alley/").body, ">00:01:30</span>"));
    // Other pages do not start one.
    m_browser->control("state?cooldown.rest=0&restonvisit=0");
    m_browser->get("/player/");
    EXPECT_FALSE(contains(m_browser->get("/alley/").body, "Отдохните"));
}

} // namespace
} // namespace quor::practice::test
