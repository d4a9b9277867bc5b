// The alleys as the server plays them, below the pages (the pages' markers are read
// through the engine in pages/): what a request does while resting, the attack's
// answers, the captcha's one time, and the request log's form bodies.

#include "PracticeTestSupport.h"

namespace quor::practice::test {
namespace {

// Each test starts logged in, puts the game into a known state through the control path and then
// sends the browser's requests one by one. An attack needs an opponent offered by an earlier
// search, so the tests that expect a fight or a captcha call searchEqual() first. The answer tells
// the outcomes apart: 303 with a location under /fight/ for a fight, status 200 for the captcha
// page, and the location /alley/ when nobody is on offer.
class AlleyServerTest : public PracticeTest {
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        m_browser->logIn();
    }
    Page searchEqual()
    {
        return m_browser->post("/alley/search/",
            { { "type", "equal" }, { "do_search.x", "0" }, { "do_search.y", "0" } });
    }
    std::string lastLogLine()
    {
        const std::string log = m_browser->control("log").body;
        // The log ends in '\n', so the search for the line before starts one character ahead of
        // it. For "a\nb\n" (size 4) it starts at 2, finds the '\n' at 1 and returns "b\n", newline
        // included.
        const size_t end = log.rfind('\n', log.size() - 2);
        return log.substr(end == std::string::npos ? 0 : end + 1);
    }
};

TEST_F(AlleyServerTest, NoSearchWhileResting)
{
    set("cooldown.rest=330");
    const Page page = searchEqual();
    EXPECT_EQ(page.status, 200);
    EXPECT_FALSE(contains(page.body, "fighter2")) << page.body;
    // The search made while resting offered nobody, so the attack has no opponent and leads back
    // to the alleys.
    EXPECT_EQ(m_browser->post("/alley/attack/", {}).location, "/alley/");
}

TEST_F(AlleyServerTest, TheStreetScriptServesTheButtonsTheCountdownAndTheFightsEnd)
{
    const std::string script = m_browser->get("/js/street.js").body;
    for (const char *part : { "fightForward", "sendForm", "document.title", "input[type=image]" })
        EXPECT_TRUE(contains(script, part)) << part;
}

TEST_F(AlleyServerTest, AnAttackLeadsToItsFightsResult)
{
    set("opponent=Богач; result=win; loot=1234; ore=2");
    searchEqual();
    const Page attack
        = m_browser->post("/alley/attack/", { { "do_attack.x", "33" }, { "do_attack.y", "12" } });
    ASSERT_EQ(attack.status, 303);
    // rfind() with position 0 can only match at the very start, so this checks the prefix.
    ASSERT_EQ(attack.location.rfind("/fight/", 0), 0u);
    const Page result = m_browser->get(attack.location);
    EXPECT_EQ(result.status, 200);
    EXPECT_TRUE(contains(result.body, "Результат боя №"));
    EXPECT_EQ(m_browser->get("/fight/999999/").body.find("Результат боя №"), std::string::npos);
}

TEST_F(AlleyServerTest, TheCaptchaComesOnce)
{
    set("captcha=1");
    searchEqual();
    const Page captcha = m_browser->post("/alley/attack/", { { "do_attack.x", "10" } });
    EXPECT_EQ(captcha.status, 200);
    EXPECT_FALSE(contains(captcha.body, "Результат боя №"));
    searchEqual();
    EXPECT_EQ(m_browser->post("/alley/attack/", {}).status, 303) << "one captcha only";
    // The fight before used up the opponent, and no search has been made since.
    EXPECT_EQ(m_browser->post("/alley/attack/", {}).location, "/alley/") << "nobody offered";
}

TEST_F(AlleyServerTest, FormBodiesAreLoggedWithTheButtonsPositions)
{
    m_browser->post(
        "/alley/search/", { { "type", "weak" }, { "do_search.x", "31" }, { "do_search.y", "9" } });
    // httplib::Params is a map sorted by key, so "type" is logged last although the form names it
    // first.
    EXPECT_EQ(
        lastLogLine(), "POST /alley/search/ 200 body=do_search.x=31&do_search.y=9&type=weak\n");
    m_browser->logIn();
    const std::string log = m_browser->control("log").body;
    EXPECT_NE(
        log.find("POST /login 303 body=email=player%40quor.test&password=***\n"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("practice"), std::string::npos) << "the password is never logged";
}

} // namespace
} // namespace quor::practice::test
