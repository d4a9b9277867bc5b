// Log-in, sessions and log-out as the bot meets them: the login form, right and wrong
// credentials, the bad-login fault, an expired session.

#include "PracticeTestSupport.h"

namespace quor::practice::test {
namespace {

using LoginTest = PracticeTest;

// The form's elements in the modern form whose serialization the bot looks for.
void expectLoginForm(const std::string &body)
{
    // Only this first check prints the whole page on failure; once is enough to see what came
    // instead of the form.
    EXPECT_TRUE(contains(body, "<label for=\"login-remember\">")) << body;
    EXPECT_TRUE(contains(body, "name=\"email\""));
    EXPECT_TRUE(contains(body, "name=\"password\""));
    EXPECT_TRUE(contains(body, "<input type=\"submit\""));
    EXPECT_TRUE(contains(body, "<meta charset=\"utf-8\">"));
}

TEST_F(LoginTest, StartPageWithoutSessionIsTheLoginForm)
{
    const Page page = m_browser->get("/");
    EXPECT_EQ(page.status, 200);
    expectLoginForm(page.body);
    // This link belongs to the main page of a logged-in player, so its absence tells the two start
    // pages apart.
    EXPECT_FALSE(contains(page.body, ">pers</a>"));
}

TEST_F(LoginTest, RightCredentialsOpenASessionAndTheMainPage)
{
    const Page answer = m_browser->post(
        "/login", { { "email", "player@quor.test" }, { "password", "practice" } });
    // The post returns the redirect itself, so the status, target and cookie can be checked before
    // the main page is requested separately.
    EXPECT_EQ(answer.status, 303);
    EXPECT_EQ(answer.location, "/");
    EXPECT_TRUE(contains(answer.setCookie, "HttpOnly"));
    ASSERT_TRUE(m_browser->hasSession());

    const Page main = m_browser->get("/");
    EXPECT_FALSE(contains(main.body, "login-remember"));
    EXPECT_TRUE(contains(main.body, "<a href=\"/player/\">pers</a>"));
    EXPECT_TRUE(contains(main.body, "<a href=\"/alley/\">alley</a>"));
    EXPECT_EQ(m_browser->get("/player/").status, 200);
    EXPECT_EQ(m_browser->get("/alley/").status, 200);
}

TEST_F(LoginTest, EmailIsMatchedWithoutRegardToCase)
{
    // Only the e-mail ignores case. The password does not: "Practice" is among the refused ones in
    // the next test.
    m_browser->logIn("Player@QUOR.test", "practice");
    EXPECT_TRUE(m_browser->hasSession());
}

TEST_F(LoginTest, WrongCredentialsShowTheFormAgainWithoutASession)
{
    // In order: a wrong password, the right one in the wrong case, none at all, an unknown e-mail
    // with a valid password, and an empty form. All must give the same message.
    const struct {
        const char *email;
        const char *password;
    } cases[] = {
        { "player@quor.test", "wrong" },
        { "player@quor.test", "Practice" },
        { "player@quor.test", "" },
        { "nobody@quor.test", "practice" },
        { "", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.password);
        const Page page = m_browser->logIn(c.email, c.password);
        EXPECT_EQ(page.status, 200);
        expectLoginForm(page.body);
        EXPECT_TRUE(contains(page.body, "Неверный e-mail или пароль."));
        EXPECT_FALSE(m_browser->hasSession());
        // No session may have been opened behind the form either: the player page still redirects
        // to the start page.
        EXPECT_EQ(m_browser->get("/player/").location, "/");
    }
}

TEST_F(LoginTest, PlayerPagesWithoutSessionLeadBackToTheLoginForm)
{
    for (const char *path : { "/player/", "/alley/" }) {
        // open follows the redirect and returns the form, whereas get would return the bare 303.
        const Page page = m_browser->open(path);
        expectLoginForm(page.body);
    }
}

TEST_F(LoginTest, BadLoginFaultRejectsRightCredentialsForItsCount)
{
    ASSERT_EQ(m_browser->control("fault?kind=badlogin&count=2").status, 200);
    // Pages other than log-ins do not use it up.
    m_browser->get("/");
    m_browser->get("/");
    // The credentials are right each time, so only the fault can refuse them. With a count of 2,
    // attempts 0 and 1 fail, and the log-in after the loop succeeds. Had the two page requests
    // above counted, attempt 0 would already open a session.
    for (int attempt = 0; attempt < 2; ++attempt) {
        m_browser->logIn();
        EXPECT_FALSE(m_browser->hasSession()) << "attempt " << attempt;
    }
    m_browser->logIn();
    EXPECT_TRUE(m_browser->hasSession());
}

TEST_F(LoginTest, ExpiredSessionBringsTheLoginFormBack)
{
    m_browser->logIn();
    // Shows that the session worked before it was expired; without this, the form below could come
    // from a log-in that had failed.
    ASSERT_EQ(m_browser->get("/player/").status, 200);
    ASSERT_EQ(m_browser->control("expire").status, 200);

    expectLoginForm(m_browser->open("/player/").body);
    expectLoginForm(m_browser->get("/").body);
    m_browser->logIn();
    EXPECT_EQ(m_browser->get("/player/").status, 200);
}

TEST_F(LoginTest, LogOutEndsTheSession)
{
    m_browser->logIn();
    const Page page = m_browser->get("/logout");
    EXPECT_EQ(page.status, 303);
    EXPECT_FALSE(m_browser->hasSession());
    // This redirect could come merely from the browser having dropped its cookie, so the sessions
    // held by the server are counted as well.
    EXPECT_EQ(m_browser->get("/player/").status, 303);
    // The old cookie is dead on the server too.
    EXPECT_EQ(m_server->withState([](GameState &state) { return state.sessions.count(); }), 0u);
}

TEST_F(LoginTest, AForgedCookieIsNoSession)
{
    // With a real session open on the server, the made-up id is refused for not matching it and
    // not just because there are no sessions at all.
    m_browser->logIn();
    Browser stranger(m_server->port());
    // The raw client is used so that the Cookie header can be written by hand. The result must be
    // checked before it is dereferenced, since a failed request holds no response.
    const auto result = stranger.client().Get("/player/", { { "Cookie", "sid=00000000" } });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 303);
}

} // namespace
} // namespace quor::practice::test
