// The alleys as the server plays them, below the pages (the pages' markers are read
// through the engine in pages/): what a request does while resting, the rest that runs
// out on game time while the player is elsewhere, the attack's answers, the captcha's
// one time (for an opponent of the alleys and a victim of the hunting club alike), and
// the request log's form bodies.

#include "PracticeTestSupport.h"

namespace quor::practice::test {
namespace {

// Plays the alleys over HTTP as one logged-in player and checks statuses, redirect targets, page
// text and state keys. A test first puts the game into a state with set(), whose "advance" key
// also moves game time, then posts a search that offers an opponent and an attack that acts on the
// offer. The order matters: an attack with nobody on offer is sent back to /alley/. A 303 to a
// /fight/ path means a fight took place, while a 200 straight from the attack is the captcha page.
class AlleyServerTest : public PracticeTest {
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        m_browser->logIn();
    }
    Page searchEqual()
    {
        // An image button sends its click position as name.x and name.y, so the form carries both
        // even when they are 0.
        return m_browser->post("/alley/search/",
            { { "type", "equal" }, { "do_search.x", "0" }, { "do_search.y", "0" } });
    }
    std::string lastLogLine()
    {
        const std::string log = m_browser->control("log").body;
        // Starting at size() - 2 steps over the log's final newline: in "A\nB\n" the search begins
        // at index 2, finds the newline at 1 and returns "B\n". With a single line nothing is
        // found and the whole log is returned.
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
    EXPECT_EQ(m_browser->post("/alley/attack/", {}).location, "/alley/");
}

TEST_F(AlleyServerTest, ARestThatRanOutWhileThePlayerWasElsewhereLeavesTheOrdinaryAlleys)
{
    set("rest=20&opponent=Прохожий; result=win");
    searchEqual();
    ASSERT_EQ(m_browser->post("/alley/attack/", {}).status, 303);

    // A 303 could also be the way back to /alley/, so it is the countdown here that shows a fight
    // took place.
    const std::string resting = m_browser->get("/alley/").body;
    EXPECT_TRUE(contains(resting, "<title>[00:00:20] Закоулки</title>")) << resting;
    EXPECT_TRUE(contains(resting, "Отдохните после драки: <span class=\"timer\""));
    EXPECT_FALSE(contains(resting, "id=\"searchForm\""));

    // Elsewhere (the character page, the trainer) while game time passes the rest.
    m_browser->get("/player/");
    set("advance=15");
    // 15 of the 20 seconds are gone at this visit; the next 6 make 21, so the rest ends away from
    // the alleys.
    m_browser->get("/trainer/");
    set("advance=6");
    const std::string after = m_browser->get("/alley/").body;
    EXPECT_TRUE(contains(after, "<title>Закоулки</title>")) << after;
    EXPECT_FALSE(contains(after, "Отдохните после драки")) << after;
    EXPECT_FALSE(contains(after, "[00:00:00]")) << after;
    EXPECT_FALSE(contains(after, "class=\"timer\"")) << after;
    for (const char *form : { "id=\"searchForm\"", "id=\"searchNameForm\"" })
        EXPECT_TRUE(contains(after, form)) << form;
    EXPECT_EQ(searchEqual().status, 200);
    EXPECT_EQ(m_browser->post("/alley/attack/", {}).status, 303) << "the next fight";
}

TEST_F(AlleyServerTest, TheStreetScriptServesTheButtonsTheCountdownAndTheFightsEnd)
{
    const std::string script = m_browser->get("/js/street.js").body;
    // Only the script's text is searched; nothing runs it here.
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
    // rfind with position 0 can match only at the start, which makes this a prefix test.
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
    // The second attack needs an offer, so the search is repeated; the third has none after the
    // fight and goes back to /alley/.
    searchEqual();
    EXPECT_EQ(m_browser->post("/alley/attack/", {}).status, 303) << "one captcha only";
    EXPECT_EQ(m_browser->post("/alley/attack/", {}).location, "/alley/") << "nobody offered";
}

TEST_F(AlleyServerTest, AnAttackOnAHuntingClubVictimMeetsTheSameCaptchaAsOneInTheAlleys)
{
    set("opponent=Жертва; level=6; result=win&victim=Жертва&huntorders=2&captcha=2");
    // Both ways of finding an opponent end in the same attack request, so their answers can be
    // compared. The two captchas set above cover the first two calls, and the third call meets a
    // fight.
    const auto attack = [this](const char *nick) {
        if (nick)
            m_browser->post("/alley/search/name/",
                { { "nick", nick }, { "name_search.x", "4" }, { "name_search.y", "4" } });
        else
            searchEqual();
        return m_browser->post("/alley/attack/", { { "do_attack.x", "10" } });
    };
    const Page alley = attack(nullptr);
    ASSERT_EQ(alley.status, 200);
    ASSERT_TRUE(contains(alley.body, "Проезжающий мимо патруль заинтересовался Вами"))
        << alley.body;

    // The victim's attack, from the club's list through the search by name.
    ASSERT_TRUE(contains(m_browser->get("/huntclub/wanted/").body, "Жертва"));
    const Page club = attack("Жертва");
    EXPECT_EQ(club.status, 200);
    // Whole bodies are compared, so even the opponent's name may not make the pages differ.
    EXPECT_EQ(club.body, alley.body) << "the same captcha page";
    EXPECT_EQ(value("captcha"), "0");
    EXPECT_EQ(value("huntorders"), "2") << "no fight, no order carried out";
    EXPECT_EQ(value("fights"), "0");

    // With the captchas used up the victim's attack is a fight again.
    const Page fight = attack("Жертва");
    ASSERT_EQ(fight.status, 303);
    EXPECT_TRUE(contains(m_browser->get(fight.location).body, "Охотничий клуб"));
    EXPECT_EQ(value("huntorders"), "1");
}

TEST_F(AlleyServerTest, FormBodiesAreLoggedWithTheButtonsPositions)
{
    m_browser->post(
        "/alley/search/", { { "type", "weak" }, { "do_search.x", "31" }, { "do_search.y", "9" } });
    // The fields are logged sorted by name, so type comes last although the form lists it first.
    EXPECT_EQ(
        lastLogLine(), "POST /alley/search/ 200 body=do_search.x=31&do_search.y=9&type=weak\n");
    m_browser->logIn();
    const std::string log = m_browser->control("log").body;
    EXPECT_NE(
        log.find("POST /login 303 body=email=player%40quor.test&password=***\n"), std::string::npos)
        << log;
    // The whole log is searched, not just the line of the log-in above.
    EXPECT_EQ(log.find("practice"), std::string::npos) << "the password is never logged";
}

} // namespace
} // namespace quor::practice::test
