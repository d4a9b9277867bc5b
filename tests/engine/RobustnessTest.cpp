// The engine never hangs the bot: dialogs answer themselves, a dead renderer ends every
// wait and the page comes back, late answers touch nothing; the hidden browser runs at
// full speed; the profile keeps a log-in.
#include "BrowserProfile.h"
#include "EngineTestEnv.h"
#include "HiddenView.h"
#include "TermSignalChild.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace quor::test {
namespace {

using Collection = Browser::Collection;
using Property = Browser::Property;

QString titleOf(WebEngineBrowser &browser)
{
    const auto text = browser.pageText();
    const auto match = QRegularExpression("<TITLE>(.*)</TITLE>").match(text.value_or(QString()));
    return match.captured(1);
}

bool clickId(WebEngineBrowser &browser, const QString &id)
{
    const auto ids = browser.enumerate(Collection::All, Property::Id);
    return ids
        && browser.act(Collection::All, ids->indexOf(id), Browser::Action::Click)
        == Browser::Outcome::Done;
}

TEST(Dialogs, AnsweredWithoutAWindow)
{
    auto &env = EngineTestEnv::get();
    env.server.page("/done", "<html><body><p>arrived</p></body></html>");
    env.server.page("/dialogs",
        "<html><head><title>t</title><script>"
        "addEventListener('beforeunload', function (e) { e.preventDefault(); e.returnValue = "
        "'stay'; return 'stay'; });"
        "window.onbeforeunload = function () { return 'stay'; };</script></head><body>"
        "<div id=a onclick=\"alert('hi'); document.title = 'after alert'\">a</div>"
        "<div id=c onclick=\"document.title = 'confirm ' + confirm('sure?')\">c</div>"
        "<div id=p onclick=\"document.title = 'prompt ' + prompt('name?', 'def')\">p</div>"
        "<a id=leave href=\"/done\">leave</a></body></html>");
    // A shown view, and a real click on it: the page has had a person's gesture, which
    // is what lets an engine raise a "leave this page?" dialog.
    WebEngineBrowser browser(env.profile);
    std::unique_ptr<QWebEngineView> view(showHiddenView(browser.page()));
    ASSERT_TRUE(load(browser, env.server.url("/dialogs")));
    QTest::mouseClick(
        view->focusProxy() ? view->focusProxy() : view.get(), Qt::LeftButton, {}, QPoint(300, 300));

    ASSERT_TRUE(clickId(browser, "a"));
    EXPECT_EQ(titleOf(browser), "after alert");
    ASSERT_TRUE(clickId(browser, "c"));
    EXPECT_EQ(titleOf(browser), "confirm true");
    ASSERT_TRUE(clickId(browser, "p"));
    EXPECT_EQ(titleOf(browser), "prompt null");

    ASSERT_TRUE(clickId(browser, "leave"));
    ASSERT_TRUE(waitUntil([&] { return browser.isLoaded(); }));
    EXPECT_TRUE(browser.pageText()->contains("arrived")) << "the page kept the bot";

    ASSERT_TRUE(load(browser, env.server.url("/dialogs")));
    QTest::mouseClick(
        view->focusProxy() ? view->focusProxy() : view.get(), Qt::LeftButton, {}, QPoint(300, 300));
    ASSERT_TRUE(load(browser, env.server.url("/done")));
    EXPECT_TRUE(browser.pageText()->contains("arrived"));
    view.reset(); // the view before the page
}

class Renderer : public testing::Test {
protected:
    void SetUp() override
    {
        env.server.page("/alive", "<html><body><p>alive</p></body></html>");
        ASSERT_TRUE(load(*browser, env.server.url("/alive")));
    }

    void killRendererAfter(int milliseconds)
    {
        const qint64 pid = browser->page()->renderProcessPid();
        ASSERT_GT(pid, 0);
        QTimer::singleShot(milliseconds, [pid] { ::kill(static_cast<pid_t>(pid), SIGKILL); });
    }

    EngineTestEnv &env = EngineTestEnv::get();
    std::unique_ptr<WebEngineBrowser> browser = std::make_unique<WebEngineBrowser>(env.profile);
};

TEST_F(Renderer, DeathEndsPendingCallsAndThePageComesBack)
{
    browser->setScriptTimeout(120000);
    killRendererAfter(300);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(browser->execScript("while (true) {}"));
    EXPECT_LT(clock.elapsed(), 60000) << "the call waited for its timeout, not for the death";
    EXPECT_FALSE(browser->isLoaded());
    EXPECT_FALSE(browser->pageText()) << "no copy from a dead renderer";
    ASSERT_TRUE(waitUntil([&] { return browser->isLoaded(); }));
    EXPECT_TRUE(browser->hasDocument());
    EXPECT_TRUE(browser->pageText().value_or(QString()).contains("alive"));
    EXPECT_EQ(browser->location(), env.server.url("/alive"));
}

TEST_F(Renderer, ARendererThatKeepsDyingEndsAsAFailedPage)
{
    for (int death = 0; death < 4; ++death) {
        ASSERT_TRUE(waitUntil([&] { return browser->isLoaded() && browser->hasDocument(); }));
        killRendererAfter(0);
        ASSERT_TRUE(waitUntil([&] { return !browser->hasDocument(); }));
    }
    ASSERT_TRUE(waitUntil([&] { return browser->isLoaded(); }));
    spin(300);
    EXPECT_TRUE(browser->isLoaded());
    EXPECT_FALSE(browser->hasDocument());
    EXPECT_FALSE(browser->pageText());
    // The bot's next navigation starts afresh.
    ASSERT_TRUE(load(*browser, env.server.url("/alive")));
    EXPECT_TRUE(browser->pageText().value_or(QString()).contains("alive"));
}

TEST_F(Renderer, APageAFormLedToComesBackAsThePageBeforeIt)
{
    // A form's address asked for again would be a 404 without links (a form that takes
    // only POST) or the form sent twice: the page before the form comes back instead.
    env.server.page("/recovery-form",
        "<html><body><p>the form</p><form method=post action=\"/recovery-posted\">"
        "<input name=a value=1><input type=submit id=send value=Go></form></body></html>");
    env.server.page("/recovery-posted", "<html><body><p>posted</p></body></html>");
    ASSERT_TRUE(load(*browser, env.server.url("/recovery-form")));
    ASSERT_TRUE(clickId(*browser, "send"));
    ASSERT_TRUE(waitUntil([&] {
        return browser->isLoaded()
            && browser->pageText().value_or(QString()).contains("posted");
    }));
    ASSERT_EQ(env.server.served("/recovery-posted"), 1);

    killRendererAfter(0);
    ASSERT_TRUE(waitUntil([&] { return !browser->hasDocument(); }));
    ASSERT_TRUE(waitUntil([&] { return browser->isLoaded() && browser->hasDocument(); }));
    EXPECT_EQ(env.server.served("/recovery-posted"), 1) << "the form's address asked again";
    EXPECT_TRUE(browser->pageText().value_or(QString()).contains("the form"));
    EXPECT_EQ(browser->location().toStdString(), env.server.url("/recovery-form").toStdString());

    // A form answered with a redirect: its target is an ordinary page and comes back.
    TestServer::Route redirect;
    redirect.redirectTo = "/recovery-target";
    env.server.route("/recovery-redirected", redirect);
    env.server.page("/recovery-target", "<html><body><p>target</p></body></html>");
    ASSERT_TRUE(browser->execScript(
        "document.forms[0].action = '/recovery-redirected'; document.forms[0].submit();"));
    ASSERT_TRUE(waitUntil([&] {
        return browser->isLoaded() && browser->pageText().value_or(QString()).contains("target");
    }));
    killRendererAfter(0);
    ASSERT_TRUE(waitUntil([&] { return !browser->hasDocument(); }));
    ASSERT_TRUE(waitUntil([&] { return browser->isLoaded() && browser->hasDocument(); }));
    EXPECT_EQ(env.server.served("/recovery-redirected"), 1);
    EXPECT_EQ(browser->location().toStdString(), env.server.url("/recovery-target").toStdString());
}

TEST_F(Renderer, APageScriptThatNeverEndsIsEnded)
{
    env.server.page("/loop",
        "<html><body>loop<script>setTimeout(function () { while (true) {} }, 100);"
        "</script></body></html>");
    env.server.page("/after", "<html><body>after</body></html>");
    browser->setHangDetection(1000, 500);
    browser->setScriptTimeout(1000);

    // The bot goes elsewhere while the page hangs: the navigation would never end.
    ASSERT_TRUE(load(*browser, env.server.url("/loop")));
    spin(300);
    browser->navigate(env.server.url("/after"));
    ASSERT_TRUE(waitUntil([&] { return browser->isLoaded(); }, 20000));
    EXPECT_TRUE(browser->pageText().value_or(QString()).contains("after"))
        << browser->pageText().value_or("(none)").toStdString() << " at "
        << browser->location().toStdString() << " document " << browser->hasDocument();

    // A call to the hung page ends the renderer; the page is loaded again.
    ASSERT_TRUE(load(*browser, env.server.url("/loop")));
    spin(300);
    const qint64 hung = browser->page()->renderProcessPid();
    EXPECT_FALSE(browser->execScript("1"));
    EXPECT_TRUE(waitUntil([&] { return browser->page()->renderProcessPid() != hung; }, 10000));
}

TEST_F(Renderer, LateAnswersAndATornDownPageTouchNothing)
{
    browser->setScriptTimeout(200);
    EXPECT_FALSE(browser->execScript("var s = Date.now(); while (Date.now() - s < 700) {}"));
    spin(1000); // the answer arrives now, for nobody
    browser->setScriptTimeout(15000);
    EXPECT_TRUE(browser->execScript("document.title = 'still here'"));

    // The browser is deleted while a call waits for it.
    QTimer::singleShot(100, [this] { browser.reset(); });
    WebEngineBrowser *raw = browser.get();
    EXPECT_FALSE(raw->execScript("var t = Date.now(); while (Date.now() - t < 500) {}"));
    EXPECT_FALSE(browser);
    spin(700);
}

// A server that sends the start of a page but never ends it: the engine shows nothing of
// it meanwhile (no element to click). stop() ends the load: the page counts as loaded at
// once and for good (the engine's late report of the stopped load does not end the next
// navigation), and the next navigation leaves it.
TEST(HeldLoad, StopEndsItAndTheNextNavigationLeaves)
{
    auto &env = EngineTestEnv::get();
    TestServer::Route held;
    held.html = "<html><head><title>held</title></head><body><p>held</p></body></html>";
    held.held = true;
    env.server.route("/held", held);
    TestServer::Route slow;
    slow.html = "<html><body>after</body></html>";
    slow.delayMs = 1500;
    env.server.route("/after-held", slow);
    env.server.page("/before-held", "<html><body>before</body></html>");

    WebEngineBrowser browser(env.profile);
    ASSERT_TRUE(load(browser, env.server.url("/before-held")));
    browser.navigate(env.server.url("/held"));
    spin(1500);
    ASSERT_FALSE(browser.isLoaded()) << "the held page ended by itself";
    browser.stop();
    EXPECT_TRUE(browser.isLoaded());
    EXPECT_FALSE(browser.pageText().value_or(QString()).contains("before"));
    browser.stop(); // nothing to stop: nothing happens
    EXPECT_TRUE(browser.isLoaded());

    browser.navigate(env.server.url("/after-held"));
    spin(700);
    EXPECT_FALSE(browser.isLoaded()) << "a late report ended the new navigation";
    ASSERT_TRUE(waitUntil([&] { return browser.isLoaded(); }));
    EXPECT_TRUE(browser.pageText().value_or(QString()).contains("after"));
}

// Counts page timer ticks (every 10 ms) and animation frames over half a second.
struct Rates {
    int ticks = 0;
    int frames = 0;
};
Rates ratesOver500ms(WebEngineBrowser &browser)
{
    const auto read = [&] {
        const QStringList counts = titleOf(browser).split(' ');
        return Rates { counts.value(0).toInt(), counts.value(1).toInt() };
    };
    const Rates before = read();
    spin(500);
    const Rates after = read();
    return Rates { after.ticks - before.ticks, after.frames - before.frames };
}

TEST(HiddenBrowser, RunsLikeAShownOne)
{
    auto &env = EngineTestEnv::get();
    env.server.page("/ticks",
        "<html><head><title>0 0</title></head><body><script>var ticks = 0, frames = 0;"
        "function show() { document.title = ticks + ' ' + frames; }"
        "setInterval(function () { ++ticks; show(); }, 10);"
        "function frame() { ++frames; show(); requestAnimationFrame(frame); }"
        "requestAnimationFrame(frame);</script></body></html>");
    WebEngineBrowser browser(env.profile);
    std::unique_ptr<QWebEngineView> view(showHiddenView(browser.page()));
    ASSERT_TRUE(load(browser, env.server.url("/ticks")));
    spin(100);
    const Rates shown = ratesOver500ms(browser);
    EXPECT_GE(shown.ticks, 20) << "timers are throttled";
    EXPECT_GE(shown.frames, 10) << "animation frames are stopped";

    // A view that is hidden (the game browser behind another tab) keeps its timers.
    view->hide();
    spin(100);
    EXPECT_GE(ratesOver500ms(browser).ticks, 20) << "timers are throttled";
    view.reset();
}

TEST(Profile, ASessionCookieSurvivesARestart)
{
    auto &env = EngineTestEnv::get();
    TestServer::Route login;
    login.html = "<html><body>logged in</body></html>";
    login.setCookie = "sid=s3cret; Path=/; HttpOnly"; // no expiry: a session cookie
    env.server.route("/login", login);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QWebEngineProfile *profile = makePersistentProfile("quor-test", nullptr, dir.path());
        auto browser = std::make_unique<WebEngineBrowser>(profile);
        ASSERT_TRUE(load(*browser, env.server.url("/login")));
        browser.reset(); // pages before their profile
        delete profile;
    }
    spin(300);
    QWebEngineProfile *profile = makePersistentProfile("quor-test", nullptr, dir.path());
    auto browser = std::make_unique<WebEngineBrowser>(profile);
    ASSERT_TRUE(load(*browser, env.server.url("/echo-cookie")));
    EXPECT_TRUE(browser->pageText().value_or(QString()).contains("sid=s3cret"));
    browser.reset();
    delete profile;
    spin(500); // the engine lets go of the directory
}

TEST(Profile, SigtermQuitsCleanlyAndTheLogInIsKept)
{
    auto &env = EngineTestEnv::get();
    TestServer::Route login;
    login.html = "<html><body>logged in</body></html>";
    login.setCookie = "term=kept; Path=/";
    env.server.route("/term-login", login);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
        { kTermSignalChildFlag, dir.path(), env.server.url("/term-login") });
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();

    QWebEngineProfile *profile = makePersistentProfile("quor-term", nullptr, dir.path());
    auto browser = std::make_unique<WebEngineBrowser>(profile);
    ASSERT_TRUE(load(*browser, env.server.url("/echo-cookie")));
    EXPECT_TRUE(browser->pageText().value_or(QString()).contains("term=kept"));
    browser.reset();
    delete profile;
    spin(500);
}

} // namespace
} // namespace quor::test
