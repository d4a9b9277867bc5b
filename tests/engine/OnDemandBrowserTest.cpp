// The browsers made on demand: the hidden second browser appears with the first call that
// needs a page, and the maker's page comes for a start's version test or its shown tab and
// goes again, its renderer with it. The hidden view stays outside every screen.
#include "OnDemandBrowser.h"
#include "EngineTestEnv.h"
#include "HiddenView.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWebEngineView>
#include <QWindow>

#include <ios>

#include <gtest/gtest.h>

#include <memory>

namespace quor::test {
namespace {

using Collection = Browser::Collection;
using Property = Browser::Property;

// Passes a factory, so no WebEngineBrowser exists until the OnDemandBrowser runs it. The browsers
// it makes use the shared environment's profile, but each call returns a separate object with no
// state left from another test.
std::unique_ptr<OnDemandBrowser> onDemand()
{
    return std::make_unique<OnDemandBrowser>(
        [] { return std::make_unique<WebEngineBrowser>(EngineTestEnv::get().profile); });
}

// Looks for the process's directory in /proc, so the answer means something only on systems that
// have one. A pid of 0, which Qt WebEngine gives for a page without a renderer, counts as no
// process.
bool processExists(qint64 pid)
{
    return pid > 0 && QDir(QStringLiteral("/proc/%1").arg(pid)).exists();
}

// Suits a browser without parking, where navigate() makes the page. With parking on, navigate()
// merely keeps the address and this wait would run out.
bool loadOnDemand(OnDemandBrowser &browser, const QString &url)
{
    browser.navigate(url);
    // made() has to be checked as well, because isLoaded() is also true while there is no browser
    // at all; alone it could end the wait before any page exists.
    return waitUntil([&] { return browser.made() && browser.isLoaded(); });
}

TEST(OnDemand, TheCheapQueriesMakeNoBrowser)
{
    auto browser = onDemand();
    EXPECT_TRUE(browser->isLoaded()) << "nothing is loading";
    EXPECT_FALSE(browser->hasDocument());
    EXPECT_EQ(browser->location(), QString());
    browser->stop();
    browser->back();
    browser->forward();
    // Gives work that the calls above may have queued a chance to run, so a browser made late
    // would be caught too.
    spin(50);
    EXPECT_EQ(browser->made(), nullptr);
}

// Goes through a table of calls and gives each a fresh object, so that no case can pass on a
// browser that an earlier call made. What the calls return is ignored: on a page with no such link
// or field, the making of the browser is all that counts.
TEST(OnDemand, EveryCallThatNeedsAPageMakesTheBrowser)
{
    auto &env = EngineTestEnv::get();
    env.server.page("/lazy", "<html><body><a id=x href=\"/lazy\">x</a></body></html>");
    const struct {
        const char *name;
        std::function<void(OnDemandBrowser &)> call;
    } cases[] = {
        { "navigate", [&](OnDemandBrowser &b) { b.navigate(env.server.url("/lazy")); } },
        { "pageText", [](OnDemandBrowser &b) { b.pageText(); } },
        { "pageSource", [](OnDemandBrowser &b) { b.pageSource(); } },
        { "enumerate", [](OnDemandBrowser &b) { b.enumerate(Collection::Links, Property::Id); } },
        { "act", [](OnDemandBrowser &b) { b.act(Collection::Links, 0, Browser::Action::Click); } },
        { "setValue", [](OnDemandBrowser &b) { b.setValue(Collection::Inputs, 0, "v"); } },
        { "selectIndex", [](OnDemandBrowser &b) { b.selectIndex(Collection::Selects, 0, 1); } },
        { "execScript", [](OnDemandBrowser &b) { b.execScript("1"); } },
    };
    for (const auto &c : cases) {
        auto browser = onDemand();
        WebEngineBrowser *announced = nullptr;
        QObject::connect(browser.get(), &OnDemandBrowser::browserMade,
            [&](WebEngineBrowser *made) { announced = made; });
        c.call(*browser);
        EXPECT_NE(browser->made(), nullptr) << c.name;
        // The signal must have come by the time the call returns, and must carry the same browser
        // that made() gives. Two null pointers would be equal here, so the check above is the one
        // that catches a browser never made.
        EXPECT_EQ(announced, browser->made()) << c.name;
    }
}

TEST(OnDemand, TheListenerSetBeforeReachesTheBrowserMadeLater)
{
    auto &env = EngineTestEnv::get();
    env.server.page("/listened", "<html><body>listened</body></html>");
    auto browser = onDemand();
    int changes = 0;
    browser->setChangeListener([&] { ++changes; });
    // The listener was set while made() was still null, so the changes counted from here can reach
    // it only if it is handed on to the new browser.
    ASSERT_TRUE(loadOnDemand(*browser, env.server.url("/listened")));
    EXPECT_GE(changes, 2) << "the start and the end of the load";
    EXPECT_TRUE(browser->pageText().value_or(QString()).contains("listened"));
    EXPECT_TRUE(browser->location().endsWith("/listened"));
}

TEST(OnDemand, AnIdleBrowserGoesAndTheNextCallMakesANewOne)
{
    auto &env = EngineTestEnv::get();
    env.server.page("/idle", "<html><body>idle</body></html>");
    auto browser = onDemand();
    browser->setIdleRelease(300);
    int changes = 0;
    browser->setChangeListener([&] { ++changes; });
    ASSERT_TRUE(loadOnDemand(*browser, env.server.url("/idle")));
    // The pid has to be taken while the page exists; after the release there is no page left to
    // ask.
    const qint64 renderer = browser->made()->page()->renderProcessPid();
    // Used within the idle time: kept.
    for (int i = 0; i < 4; ++i) {
        // Four rounds of 150 ms make 600 ms, twice the idle time of 300 ms. The browser lasts that
        // long only if each pageText() starts the idle time anew.
        spin(150);
        EXPECT_TRUE(browser->pageText().value_or(QString()).contains("idle"));
    }
    ASSERT_NE(browser->made(), nullptr) << "let go while in use";
    ASSERT_TRUE(waitUntil([&] { return browser->made() == nullptr; }, 3000));
    EXPECT_TRUE(waitUntil([&] { return !processExists(renderer); })) << "its renderer outlived it";
    EXPECT_EQ(browser->location(), QString()) << "an address without a page";
    EXPECT_TRUE(browser->isLoaded());

    // Starts the count again, so that the changes of the first browser cannot satisfy the check on
    // the second.
    changes = 0;
    ASSERT_TRUE(loadOnDemand(*browser, env.server.url("/idle")));
    EXPECT_GE(changes, 2) << "the listener does not reach the new browser";
    EXPECT_TRUE(browser->pageText().value_or(QString()).contains("idle"));
}

// A call that lasts longer than the idle time (a page script that keeps the engine busy)
// keeps the browser to its end.
TEST(OnDemand, NoIdleReleaseDuringACall)
{
    auto &env = EngineTestEnv::get();
    env.server.page("/busy", "<html><body>busy</body></html>");
    auto browser = onDemand();
    // The idle time of 100 ms runs out well within the script's 400 ms, so a release that ignored
    // the running call would strike in the middle of it.
    browser->setIdleRelease(100);
    ASSERT_TRUE(loadOnDemand(*browser, env.server.url("/busy")));
    WebEngineBrowser *made = browser->made();
    // The script blocks the page for 400 ms; the call waits for it in the event loop.
    EXPECT_TRUE(browser->execScript(
        "var end = Date.now() + 400; while (Date.now() < end) {} document.title = 'done';"));
    EXPECT_EQ(browser->made(), made);
    // The script sets the title in its last statement, after the loop, so finding it in the text
    // shows that the script ran to its end and that its page is still there.
    EXPECT_TRUE(browser->pageText().value_or(QString()).contains("done"));
    ASSERT_TRUE(waitUntil([&] { return browser->made() == nullptr; }, 3000));
}

TEST(OnDemand, AParkedPageComesForTheReadAndGoesWithItsRenderer)
{
    auto &env = EngineTestEnv::get();
    env.server.page("/maker-start", "<html><body>no notice</body></html>");
    auto browser = onDemand();
    browser->setParking(true);
    browser->navigate(env.server.url("/maker-start"));
    spin(50);
    EXPECT_EQ(browser->made(), nullptr) << "nothing needs it yet";
    EXPECT_EQ(browser->address(), env.server.url("/maker-start"));

    for (int start = 0; start < 2; ++start) {
        // Counted anew in each round, so the check asks for exactly one more request per start. A
        // second round served from a cache or from a kept page would fail it.
        const int served = env.server.served("/maker-start");
        browser->openForRead();
        ASSERT_NE(browser->made(), nullptr);
        ASSERT_TRUE(waitUntil([&] { return browser->isLoaded(); }));
        EXPECT_EQ(env.server.served("/maker-start"), served + 1) << "read afresh at each start";
        // Taken before pageSource(), since that read is what lets the parked page go.
        const qint64 renderer = browser->made()->page()->renderProcessPid();
        EXPECT_TRUE(processExists(renderer));
        EXPECT_TRUE(browser->pageSource().value_or(QString()).contains("no notice"));
        ASSERT_TRUE(waitUntil([&] { return browser->made() == nullptr; })) << "kept after the read";
        EXPECT_TRUE(waitUntil([&] { return !processExists(renderer); }))
            << "its renderer outlived it";
        EXPECT_TRUE(browser->isLoaded());
        EXPECT_FALSE(browser->hasDocument());
    }
}

TEST(OnDemand, AParkedPageStaysWhileShownAndComesBackWhereItWas)
{
    auto &env = EngineTestEnv::get();
    env.server.page(
        "/maker-home", "<html><body><a id=on href=\"/maker-forum\">on</a></body></html>");
    env.server.page("/maker-forum", "<html><body>forum</body></html>");
    auto browser = onDemand();
    browser->setParking(true);
    browser->navigate(env.server.url("/maker-home"));
    // Showing the tab is enough to make the browser and load the parked address; no openForRead()
    // is needed.
    browser->setShown(true);
    ASSERT_NE(browser->made(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return browser->isLoaded(); }));
    // A start while the tab is shown: read, and kept.
    browser->openForRead();
    EXPECT_TRUE(browser->pageSource().has_value());
    // Leaves time for a release queued by the read, which would otherwise go unnoticed.
    spin(50);
    ASSERT_NE(browser->made(), nullptr) << "let go while shown";
    // The person follows a link there, then shows another tab.
    const auto links = browser->enumerate(Collection::Links, Property::Id);
    // The position of the id in this list is also the index that act() takes, so it must be found
    // before the click. The optional is tested first, as the enumeration may give no list.
    ASSERT_TRUE(links && links->indexOf("on") >= 0);
    ASSERT_EQ(browser->act(Collection::Links, int(links->indexOf("on")), Browser::Action::Click),
        Browser::Outcome::Done);
    ASSERT_TRUE(waitUntil([&] { return browser->isLoaded(); }));
    // Hiding the tab lets the page go without another read.
    browser->setShown(false);
    ASSERT_TRUE(waitUntil([&] { return browser->made() == nullptr; }));
    // Shown again: the page it had.
    browser->setShown(true);
    ASSERT_NE(browser->made(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return browser->isLoaded(); }));
    // The address kept over the release is the one the page had reached through the link, not the
    // one first given to navigate().
    EXPECT_TRUE(browser->location().endsWith("/maker-forum"));
    EXPECT_TRUE(browser->pageText().value_or(QString()).contains("forum"));
}

TEST(OnDemand, ASiteThatHeldItsAnswerIsNotAwaitedByTheStartsOfTheNextHour)
{
    auto &env = EngineTestEnv::get();
    TestServer::Route held;
    held.html = "<html><body>late</body></html>";
    held.held = true;
    env.server.route("/maker-held", held);
    auto browser = onDemand();
    browser->setParking(true);
    browser->setSilentSiteSkip(1500); // the hour, shortened
    browser->navigate(env.server.url("/maker-held"));
    browser->openForRead();
    // Lets the load begin and shows that it stays open: the route holds its answer, so isLoaded()
    // must still be false.
    spin(300);
    ASSERT_FALSE(browser->isLoaded());
    // Stopping a load that has had no answer both lets the page go and begins the time in which
    // starts skip the site.
    browser->stop(); // the version test gives up
    ASSERT_TRUE(waitUntil([&] { return browser->made() == nullptr; }));

    // The next starts within the hour: not asked for, nothing to wait for.
    for (int start = 0; start < 2; ++start) {
        browser->openForRead();
        EXPECT_EQ(browser->made(), nullptr);
        // A skipped start looks finished at once, so a caller that waits for isLoaded() is not
        // held up; hasDocument() tells it that there is nothing to read.
        EXPECT_TRUE(browser->isLoaded());
        EXPECT_FALSE(browser->hasDocument());
    }
    // 1600 ms is just past the 1500 ms set above.
    spin(1600);
    browser->openForRead(); // past it: asked for again
    EXPECT_NE(browser->made(), nullptr);
    EXPECT_FALSE(browser->isLoaded());
    browser->stop();
}

// The hidden second browser's view: a window outside every screen that no window manager
// handles (one would pull it back onto a screen), never focused, see-through.
TEST(HiddenBrowser, ItsViewStaysOutsideEveryScreen)
{
    auto &env = EngineTestEnv::get();
    env.server.page("/unseen", "<html><body>unseen</body></html>");
    WebEngineBrowser browser(env.profile);
    // Declared after the browser, so the view is destroyed first, before the page it shows.
    std::unique_ptr<QWebEngineView> view(showHiddenView(browser.page()));
    ASSERT_TRUE(load(browser, env.server.url("/unseen")));
    spin(200); // a window manager would have moved it by now
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(view->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(view->windowOpacity(), 0.0);
    // testFlag() wants all bits of a value set. Qt::Tool is made of several bits, one of them
    // shared with Qt::Window, so an ordinary window does not pass for a tool window.
    const Qt::WindowFlags flags = view->windowFlags();
    for (const Qt::WindowType flag :
        { Qt::Tool, Qt::FramelessWindowHint, Qt::WindowDoesNotAcceptFocus,
            Qt::WindowTransparentForInput, Qt::X11BypassWindowManagerHint })
        EXPECT_TRUE(flags.testFlag(flag)) << std::hex << int(flag);
    // A widget has no window handle until its native window is created; the geometry below is read
    // from that window rather than from the widget.
    ASSERT_NE(view->windowHandle(), nullptr);
    const QRect placed = view->windowHandle()->geometry();
    EXPECT_EQ(placed.size(), QSize(1, 1));
    // Compares with the full geometry of each screen, not the part left free by panels, so even
    // one pixel under a panel would count as on the screen.
    for (const QScreen *screen : QGuiApplication::screens())
        EXPECT_FALSE(screen->geometry().intersects(placed))
            << "on a screen at " << placed.x() << "," << placed.y();
}

} // namespace
} // namespace quor::test
