// The main game browser sends image-button forms with a random click position; the
// second browser sends what the engine makes.
#include "EngineTestEnv.h"

#include <gtest/gtest.h>

namespace quor::test {
namespace {

using Collection = Browser::Collection;
using Property = Browser::Property;

// Presses the image button `name` of /buttons and answers the body the server got.
std::string press(WebEngineBrowser &browser, const QString &name)
{
    auto &server = EngineTestEnv::get().server;
    // The page is built anew for each call because the button's name is part of it. The hidden
    // field behind the button shows whether a rewrite keeps what follows the position.
    server.page("/buttons",
        "<html><body><form method=post action=\"/sent\"><input name=q value=abc>"
        "<input type=image name=\""
            + name.toStdString()
            + "\" src=\"/b.png\"><input type=hidden name=after value=2></form></body></html>");
    server.page("/sent", "<html><body>sent</body></html>");
    // Failures come back as plain text in place of a body, so the caller's comparison prints the
    // stage that broke.
    if (!load(browser, server.url("/buttons")))
        return "page not loaded";
    const auto names = browser.enumerate(Collection::Inputs, Property::Name);
    if (!names
        || browser.act(Collection::Inputs, names->indexOf(name), Browser::Action::Click)
            != Browser::Outcome::Done
        || !waitUntil([&] { return browser.isLoaded(); }))
        return "not sent";
    // The server is shared by the whole run and may hold earlier posts to the same path; the
    // newest is the one from this press.
    const auto posts = server.posts("/sent");
    return posts.empty() ? "nothing posted" : posts.back();
}

class ImageButtons : public testing::TestWithParam<ButtonCase> { };

TEST_P(ImageButtons, MainBrowserSendsARandomPosition)
{
    const ButtonCase c = GetParam();
    const std::string name = c.name;
    // The environment draws from UpperBoundRng, so the "random" position is exactly the upper ends
    // xTo and yTo of the case.
    EXPECT_EQ(press(*EngineTestEnv::get().main, QString::fromStdString(name)),
        "q=abc&" + name + ".x=" + std::to_string(c.xTo) + "&" + name
            + ".y=" + std::to_string(c.yTo))
        << "the field after the button is dropped, the position is drawn";
}

INSTANTIATE_TEST_SUITE_P(NineButtons, ImageButtons, nineButtons(), buttonCaseName);

TEST(ImageButtonsElsewhere, OtherButtonsAndTheSecondBrowserAreLeftAlone)
{
    auto &env = EngineTestEnv::get();
    // A click made by code carries the position 0,0. The main browser passes it on for a button
    // name it does not rewrite, and `after=2` survives too. The second browser was made without a
    // rewrite function, so even `doit` keeps its zeros.
    EXPECT_EQ(press(*env.main, "other"), "q=abc&other.x=0&other.y=0&after=2");
    EXPECT_EQ(press(*env.second, "doit"), "q=abc&doit.x=0&doit.y=0&after=2");
}

TEST(ImageButtonsElsewhere, AFormSentByScriptIsRewrittenToo)
{
    auto &env = EngineTestEnv::get();
    // No image button here: the position is a pair of ordinary fields and the form is submitted
    // without a click. The rewrite therefore has to work on the body being sent; `more=1` behind
    // the pair is dropped as well.
    env.server.page("/scripted",
        "<html><body><form method=post action=\"/sent\">"
        "<input name=\"do_attack.x\" value=0><input name=\"do_attack.y\" "
        "value=0><input name=more value=1></form></body></html>");
    ASSERT_TRUE(load(*env.main, env.server.url("/scripted")));
    ASSERT_TRUE(env.main->enumerate(Collection::Forms, Property::Action));
    ASSERT_EQ(env.main->act(Collection::Forms, 0, Browser::Action::Submit), Browser::Outcome::Done);
    ASSERT_TRUE(waitUntil([&] { return env.main->isLoaded(); }));
    EXPECT_EQ(env.server.posts("/sent").back(), "do_attack.x=79&do_attack.y=19");
}

TEST(ImageButtonsElsewhere, TheRewrittenFormKeepsThePagesCharset)
{
    auto &env = EngineTestEnv::get();
    TestServer::Route form;
    form.contentType = "text/html; charset=windows-1251";
    // "<input name=nick value=Ник>" with the value in windows-1251.
    form.html
        = "<html><body><form method=post action=\"/sent\"><input name=nick value=\"\xcd\xe8\xea\">"
          "<input type=image name=doit src=\"/b.png\"></form></body></html>";
    env.server.route("/cp1251", form);
    ASSERT_TRUE(load(*env.main, env.server.url("/cp1251")));
    const auto names = env.main->enumerate(Collection::Inputs, Property::Name);
    ASSERT_TRUE(names);
    ASSERT_EQ(env.main->act(Collection::Inputs, names->indexOf("doit"), Browser::Action::Click),
        Browser::Outcome::Done);
    ASSERT_TRUE(waitUntil([&] { return env.main->isLoaded(); }));
    // The three bytes CD E8 EA must come back unchanged. Had the rewrite re-encoded the form as
    // UTF-8, the name would read %D0%9D%D0%B8%D0%BA.
    EXPECT_EQ(env.server.posts("/sent").back(), "nick=%CD%E8%EA&doit.x=69&doit.y=16");
}

} // namespace
} // namespace quor::test
