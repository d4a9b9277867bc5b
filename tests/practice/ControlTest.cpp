// The control interface: the token, loopback only, the state keys, reset, and the request
// log that never holds a secret.

#include "PracticeTestSupport.h"

namespace quor::practice::test {
namespace {

using ControlTest = PracticeTest;

// Every refused call here must also have no effect. The level query with a bad token would set 9,
// so the level still being 5 shows that the token is checked before the values are applied.
TEST_F(ControlTest, TokenIsRequired)
{
    EXPECT_EQ(m_browser->controlWithToken("expire", "").status, 403);
    EXPECT_EQ(m_browser->controlWithToken("expire", "wrong-token").status, 403);
    // One character too many, and on the next line one too few: the whole token has to match, not
    // just a beginning or an end of it.
    EXPECT_EQ(m_browser->controlWithToken("expire", controlToken + "x").status, 403);
    EXPECT_EQ(m_browser->controlWithToken("state?level=9", controlToken.substr(1)).status, 403);
    // Read straight from the server's state, so the check does not depend on the control interface
    // under test.
    EXPECT_EQ(m_server->withState([](GameState &state) { return state.player().level; }), 5);

    EXPECT_EQ(m_browser->control("state?level=9").status, 200);
    // The token may also come as a query parameter, for a person at a browser.
    const Page page = m_browser->get("/__control/state?level=10&token=" + controlToken);
    EXPECT_EQ(page.status, 200);
    // The state path sets the values and lists them in the same answer. The newline in the
    // searched text keeps "level=10" from matching a longer number such as 100.
    EXPECT_TRUE(contains(page.body, "level=10\n"));
}

TEST_F(ControlTest, PostWorksAsGet)
{
    m_browser->logIn();
    // Sent through the client itself with the token in its header, as a plain POST with an empty
    // body.
    const auto result = m_browser->client().Post(
        "/__control/expire", { { "X-Control-Token", controlToken } }, "", "text/plain");
    // httplib's result is empty when the connection failed, and reading the status through it
    // would then be invalid.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // The login above made a session, so a count of 0 shows that expire did its work and did not
    // merely answer 200.
    EXPECT_EQ(m_server->withState([](GameState &state) { return state.sessions.count(); }), 0u);
}

TEST_F(ControlTest, RefusedFromOtherThanLoopback)
{
    // The request is built by hand and given to handle(), which lets the test choose the sender's
    // address. Only that address changes between the two calls; the token is right in both, so the
    // 403 cannot come from the token.
    Request request;
    request.method = "GET";
    request.path = "/__control/expire";
    request.controlToken = controlToken;
    request.remoteAddr = "192.168.1.20";
    EXPECT_EQ(m_server->handle(request).status, 403);
    request.remoteAddr = "127.0.0.1";
    EXPECT_EQ(m_server->handle(request).status, 200);
}

TEST_F(ControlTest, StateSetsAndShowsValues)
{
    const Page page = m_browser->control(
        "state?level=4&money=500&ore=7&hp=10&maxhp=20&wanted=-3&charisma=99&nick=Zed");
    ASSERT_EQ(page.status, 200) << page.body;
    // The password is listed by its key but masked, so even a caller with the token does not read
    // it back.
    for (const char *line : { "level=4\n", "money=500\n", "ore=7\n", "hp=10\n", "maxhp=20\n",
             "wanted=-3\n", "charisma=99\n", "nick=Zed\n", "password=***\n" })
        EXPECT_TRUE(contains(page.body, line)) << line;

    m_browser->logIn();
    const std::string body = m_browser->get("/player/").body;
    EXPECT_TRUE(contains(body, "title=\"Монет: 500\""));
    EXPECT_TRUE(contains(body, "Zed <span class=\"level\">[4]</span>"));
}

TEST_F(ControlTest, BadStateValuesAreRefusedAndChangeNothing)
{
    // The values cover text, numbers out of range, an empty nick and an unknown key. "level=5x"
    // starts with a valid number and must still fail, so the value has to be read to its end. For
    // wanted, negative numbers are valid (-3 is accepted above) while 6 is beyond the range.
    for (const char *query : { "level=0", "level=abc", "money=-1", "wanted=6", "maxhp=0", "speed=0",
             "speed=fast", "raidday=maybe", "nick=", "colour=red", "level=5x" }) {
        const Page page = m_browser->control(std::string("state?") + query);
        EXPECT_EQ(page.status, 400) << query;
    }
    EXPECT_EQ(m_server->withState([](GameState &state) { return state.player().level; }), 5);
}

TEST_F(ControlTest, PasswordCanBeChangedSoTheStoredOneTurnsWrong)
{
    // Only the server's password changes here. A client that still sends the old one gets no
    // session, and the new one works at once.
    m_browser->control("state?password=changed");
    m_browser->logIn("player@quor.test", "practice");
    EXPECT_FALSE(m_browser->hasSession());
    m_browser->logIn("player@quor.test", "changed");
    EXPECT_TRUE(m_browser->hasSession());
}

TEST_F(ControlTest, VersionSwitchesTheMakersMarker)
{
    const std::string makerPage = "/maker/?from=quor&ver=4.8";
    EXPECT_FALSE(contains(m_browser->get(makerPage).body, "#oldversion33453"));
    m_browser->control("version?old=1");
    EXPECT_TRUE(contains(m_browser->get(makerPage).body, "#oldversion33453"));
    m_browser->control("version?old=0");
    EXPECT_FALSE(contains(m_browser->get(makerPage).body, "#oldversion33453"));
    // Without "old" the call is an error and does not fall back to either setting.
    EXPECT_EQ(m_browser->control("version").status, 400);
}

TEST_F(ControlTest, MakerAndPartnerPagesAreServed)
{
    // No login comes before these requests: the pages are open to anyone.
    for (const char *path : { "/maker/", "/maker/forum/", "/maker/quor.php", "/partner/" })
        EXPECT_EQ(m_browser->get(path).status, 200) << path;
    EXPECT_EQ(m_browser->get("/maker").location, "/maker/");
    // The addresses as the bot keeps them, without a trailing "/" (scripts/demo's).
    EXPECT_EQ(m_browser->get("/partner").location, "/partner/");
}

TEST_F(ControlTest, SpeedMakesGameTimeRunFaster)
{
    ASSERT_EQ(m_browser->control("speed?factor=1000").status, 200);
    // No newline is searched for after the number, because the speed is printed with a fraction,
    // as in "speed=1.0" after a reset.
    EXPECT_TRUE(contains(m_browser->control("state").body, "speed=1000"));
    const double speed = m_server->withState([](GameState &state) { return state.clock.speed(); });
    EXPECT_EQ(speed, 1000.0);
}

TEST_F(ControlTest, ResetReturnsToTheStartingState)
{
    // One change of each kind is made first: a session, state values, a fault and the speed.
    // Without them the checks after the reset would pass even if it did nothing.
    m_browser->logIn();
    m_browser->control("state?level=30&raidday=1&oldversion=1");
    m_browser->control("fault?kind=error502");
    m_browser->control("speed?factor=50");
    ASSERT_EQ(m_browser->control("reset").status, 200);

    const std::string state = m_browser->control("state").body;
    for (const char *line : { "level=5\n", "raidday=0\n", "oldversion=0\n", "sessions=0\n" })
        EXPECT_TRUE(contains(state, line)) << line;
    EXPECT_FALSE(contains(state, "fault."));
    EXPECT_TRUE(contains(state, "speed=1.0"));
    // The log has to be read before the page request on the next line, which would itself add an
    // entry. Control requests are not logged, so the calls in between leave it empty.
    EXPECT_EQ(m_browser->control("log").body, "");
    EXPECT_EQ(m_browser->get("/player/").status, 303); // the session is gone
}

TEST_F(ControlTest, LogListsTheGamesRequestsWithoutSecrets)
{
    m_browser->get("/");
    m_browser->logIn("player@quor.test", "practice");
    m_browser->get("/player/?password=leak");
    m_browser->get("/maker/?from=quor&ver=4.8");
    m_browser->control("state?password=newsecret");

    const std::string log = m_browser->control("log").body;
    // The whole log is compared, so order and count matter too. The second "GET / 200" belongs to
    // logIn(), which goes on to that page after its 303. The control call has no line, and a
    // password is masked in a query as well as in a form body.
    EXPECT_EQ(log,
        "GET / 200\n"
        "POST /login 303 body=email=player%40quor.test&password=***\n"
        "GET / 200\n"
        "GET /player/?password=*** 200\n"
        "GET /maker/?from=quor&ver=4.8 200\n");
    EXPECT_FALSE(contains(log, "practice"));
    EXPECT_FALSE(contains(log, "newsecret"));
    EXPECT_FALSE(contains(log, controlToken));

    m_browser->control("log?clear=1");
    // Neither the clearing call nor this read leaves a line of its own, so the log is really
    // empty.
    EXPECT_EQ(m_browser->control("log").body, "");
}

TEST_F(ControlTest, UnknownControlPathIsNotFound)
{
    const Page page = m_browser->control("nothing-here");
    EXPECT_EQ(page.status, 404);
    // The answer to an unknown path names the known ones, which helps a person who mistyped it.
    EXPECT_TRUE(contains(page.body, "/__control/fault"));
    // The token is checked before the path, so a caller without it gets 403 and does not learn
    // which paths exist.
    EXPECT_EQ(m_browser->controlWithToken("nothing-here", "").status, 403);
}

} // namespace
} // namespace quor::practice::test
