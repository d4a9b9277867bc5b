// When a page counts as loaded: the top-level document of the navigation in progress,
// however the navigation started; frames never end a load.
#include "EngineTestEnv.h"

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace quor::test {
namespace {

using Collection = Browser::Collection;
using Property = Browser::Property;

std::string doc(const std::string &body)
{
    return "<!DOCTYPE html><html><head><title>t</title></head><body>" + body + "</body></html>";
}

// The browser is the environment's second one, without the rewrite, and is shared between tests.
// It keeps its last page and history, so each test first goes to a page of its own.
class LoadTracking : public testing::Test {
protected:
    void SetUp() override
    {
        server.page("/done", doc("<p id=done>arrived</p>"));
        server.page("/posted", doc("<p id=posted>posted</p>"));
    }

    // Clicks the index-th element of a collection whose property equals value.
    bool clickWhere(Collection collection, Property property, const QString &value)
    {
        // The position in the enumerated list is the index act() takes. With duplicates the first
        // match is clicked; with no match indexOf() gives -1 and nothing is clicked.
        const auto values = browser.enumerate(collection, property);
        if (!values)
            return false;
        const auto index = values->indexOf(value);
        return index >= 0
            && browser.act(collection, index, Browser::Action::Click) == Browser::Outcome::Done;
    }

    // After an action that navigates: not loaded at once, then the new page.
    void expectArrival(const char *marker = "arrived")
    {
        // This has to run straight after the action, before the event loop turns. If the old page
        // still counted as loaded, the wait below would end at once and the text would be read
        // from the wrong page.
        EXPECT_FALSE(browser.isLoaded()) << "the old page still counts as loaded";
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(waitUntil([&] { return browser.isLoaded(); }));
        const auto text = browser.pageText();
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->contains(QString::fromLatin1(marker))) << text->toStdString();
    }

    TestServer &server = EngineTestEnv::get().server;
    WebEngineBrowser &browser = *EngineTestEnv::get().second;
};

TEST_F(LoadTracking, NavigateIsNotLoadedUntilTheDocumentCompletes)
{
    TestServer::Route slow;
    slow.html = doc("<p>slow page</p>");
    // The delay keeps the answer away long enough that a load reported too early would be caught
    // without the page's text.
    slow.delayMs = 300;
    server.route("/slow", slow);
    browser.navigate(server.url("/slow"));
    EXPECT_FALSE(browser.isLoaded());
    ASSERT_TRUE(waitUntil([&] { return browser.isLoaded(); }));
    EXPECT_TRUE(browser.hasDocument());
    EXPECT_TRUE(browser.pageText()->contains("slow page"));
    EXPECT_EQ(browser.location(), server.url("/slow"));
}

TEST_F(LoadTracking, ANewerNavigationWins)
{
    TestServer::Route slow;
    slow.html = doc("<p>first</p>");
    // The delay must outlast the load of /done and end within the 600 ms spin below, so that the
    // stale answer falls due while the test is still watching.
    slow.delayMs = 400;
    server.route("/first", slow);
    browser.navigate(server.url("/first"));
    browser.navigate(server.url("/done"));
    ASSERT_TRUE(waitUntil([&] { return browser.isLoaded(); }));
    EXPECT_TRUE(browser.pageText()->contains("arrived"));
    spin(600); // the first answer arrives late and changes nothing
    EXPECT_TRUE(browser.isLoaded());
    EXPECT_TRUE(browser.pageText()->contains("arrived"));
}

TEST_F(LoadTracking, LinkClick)
{
    server.page("/links", doc("<a href=\"/done\">go</a>"));
    ASSERT_TRUE(load(browser, server.url("/links")));
    ASSERT_TRUE(clickWhere(Collection::Links, Property::InnerText, "go"));
    expectArrival();
}

TEST_F(LoadTracking, FormSubmissionByButtonAndBySubmit)
{
    server.page("/form",
        doc("<form method=post action=\"/posted\"><input name=a value=1>"
            "<input type=submit name=ok value=Go></form>"));
    ASSERT_TRUE(load(browser, server.url("/form")));
    ASSERT_TRUE(clickWhere(Collection::Inputs, Property::Name, "ok"));
    expectArrival("posted");

    // This time the form itself is submitted and no button takes part, so the body is `a=1` alone;
    // the click on ok above would add `ok=Go`.
    ASSERT_TRUE(load(browser, server.url("/form")));
    ASSERT_TRUE(browser.enumerate(Collection::Forms, Property::Action));
    ASSERT_EQ(browser.act(Collection::Forms, 0, Browser::Action::Submit), Browser::Outcome::Done);
    expectArrival("posted");
    EXPECT_EQ(server.posts("/posted").back(), "a=1");
}

TEST_F(LoadTracking, ImageButton)
{
    // No route is set here for the picture: the button must submit whether or not an image
    // arrives.
    server.page("/image",
        doc("<form method=post action=\"/posted\">"
            "<input type=image name=go src=\"/none.png\"></form>"));
    ASSERT_TRUE(load(browser, server.url("/image")));
    ASSERT_TRUE(clickWhere(Collection::Inputs, Property::Name, "go"));
    expectArrival("posted");
}

TEST_F(LoadTracking, RedirectEndsOnTheTarget)
{
    // Two requests make one load: the redirect must not count as an arrival, and the location must
    // name the target instead of the address that was clicked.
    TestServer::Route redirect;
    redirect.redirectTo = "/done";
    server.route("/redirect", redirect);
    server.page("/to-redirect", doc("<a href=\"/redirect\">go</a>"));
    ASSERT_TRUE(load(browser, server.url("/to-redirect")));
    ASSERT_TRUE(clickWhere(Collection::Links, Property::InnerText, "go"));
    expectArrival();
    EXPECT_EQ(browser.location(), server.url("/done"));
}

TEST_F(LoadTracking, ScriptNavigationDuringTheClick)
{
    // `now` navigates inside the click handler. `later` does so from a zero timer, after the
    // handler has returned, yet expectArrival() wants the page to count as not loaded as soon as
    // the click is done.
    server.page("/script",
        doc("<div id=now onclick=\"location.href='/done'\">now</div>"
            "<div id=later onclick=\"setTimeout(function () { "
            "location.href='/done'; }, 0)\">later</div>"));
    for (const char *id : { "now", "later" }) {
        SCOPED_TRACE(id);
        // Loaded again in each round, because the click before has left this page.
        ASSERT_TRUE(load(browser, server.url("/script")));
        ASSERT_TRUE(clickWhere(Collection::All, Property::Id, QString::fromLatin1(id)));
        expectArrival();
    }
}

TEST_F(LoadTracking, PageScriptThatNavigates)
{
    server.page("/scripted",
        doc("<script>function later() { setTimeout(function () { "
            "location.href = '/done'; }, 0); }</script>"));
    ASSERT_TRUE(load(browser, server.url("/scripted")));
    // The call itself only sets a timer, so the navigation begins after the script has finished.
    // The page must still count as loading once execScript() returns.
    ASSERT_TRUE(browser.execScript("later()"));
    expectArrival();
}

TEST_F(LoadTracking, ClickWithoutNavigationKeepsThePageLoaded)
{
    server.page("/still",
        doc("<div id=x onclick=\"document.title='clicked'\">x</div>"
            "<a id=frag href=\"#below\">below</a><p id=below>b</p>"));
    ASSERT_TRUE(load(browser, server.url("/still")));
    ASSERT_TRUE(clickWhere(Collection::All, Property::Id, "x"));
    // Checked without a wait: a click that starts no navigation must leave the page loaded when
    // act() returns.
    EXPECT_TRUE(browser.isLoaded());
    // pageText() reflects the live document, with tag names in upper case: the title was sent as
    // `t` and reads `clicked` after the handler ran.
    EXPECT_TRUE(browser.pageText()->contains("<TITLE>clicked</TITLE>"));
    // A jump inside the page is no page load: it must not leave the page "loading".
    ASSERT_TRUE(clickWhere(Collection::All, Property::Id, "frag"));
    EXPECT_TRUE(waitUntil([&] { return browser.isLoaded(); }, 4000));
    // Shows that the jump really happened, so the loaded state above is not merely that of a click
    // without effect.
    EXPECT_TRUE(browser.location().endsWith("#below"));
}

TEST_F(LoadTracking, FramesNeverEndALoad)
{
    // The frame is quick, the top-level document waits for a slow image.
    server.page("/frame", doc("<p>frame</p>"));
    server.page("/frame2", doc("<p>frame two</p>"));
    TestServer::Route image;
    // The content need not decode: a broken image also holds back the document's load event until
    // its answer is in.
    image.html = "not an image";
    image.delayMs = 500;
    server.route("/slow.png", image);
    server.page("/framed",
        doc("<iframe id=f src=\"/frame\"></iframe><img src=\"/slow.png\">"
            "<p>top</p>"));
    // The server's counters run on through the whole run, so the test compares differences and not
    // absolute counts.
    const int imagesBefore = server.served("/slow.png");
    browser.navigate(server.url("/framed"));
    ASSERT_TRUE(waitUntil([&] { return browser.isLoaded(); }));
    EXPECT_EQ(server.served("/slow.png"), imagesBefore + 1) << "loaded before the document was";

    // A later navigation inside the frame leaves the page loaded.
    const int framesBefore = server.served("/frame2");
    ASSERT_TRUE(browser.execScript("document.getElementById('f').src = '/frame2'"));
    ASSERT_TRUE(waitUntil([&] { return server.served("/frame2") > framesBefore; }));
    // An answer the server has sent may not have reached the browser yet; the pause gives the
    // frame time to finish and to disturb the page's state if it can.
    spin(200);
    EXPECT_TRUE(browser.isLoaded());
    EXPECT_TRUE(browser.pageText()->contains("<P>top</P>"));
}

TEST_F(LoadTracking, FailedLoadsShowTheOriginalErrorMarkers)
{
    // The probe listens just long enough to be given a free port. Its number is read inside the
    // block, and leaving the block closes the socket, so the later connection finds no listener.
    QString closed;
    {
        QTcpServer probe; // a port that nobody listens on
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closed = QStringLiteral("http://127.0.0.1:%1/game").arg(probe.serverPort());
    }
    // load() succeeds here although the connection fails: a failed navigation must also end as
    // loaded, with an error page as its document and the requested address as its location.
    ASSERT_TRUE(load(browser, closed));
    auto text = browser.pageText().value_or(QString());
    EXPECT_TRUE(text.contains("<!-- Error Body -->")) << text.toStdString();
    EXPECT_TRUE(text.contains("<LI id=causeNotConnected>Нет подключения к Интернету.</LI>"));
    EXPECT_EQ(browser.location(), closed);

    // A 502 without content gets the error page too, but without the "not connected" cause, since
    // the server did answer.
    TestServer::Route empty;
    empty.status = 502;
    server.route("/bad-gateway", empty);
    ASSERT_TRUE(load(browser, server.url("/bad-gateway")));
    text = browser.pageText().value_or(QString());
    EXPECT_TRUE(text.contains("<!-- Error Body -->")) << text.toStdString();
    EXPECT_FALSE(text.contains("causeNotConnected"));

    // A server's own error page is shown as it is.
    TestServer::Route nginx;
    nginx.status = 502;
    nginx.html = "<html><head><title>502 Bad Gateway</title></head><body><center><h1>502 Bad "
                 "Gateway</h1></center></body></html>";
    server.route("/nginx", nginx);
    ASSERT_TRUE(load(browser, server.url("/nginx")));
    text = browser.pageText().value_or(QString());
    EXPECT_TRUE(text.contains("<H1>502 Bad Gateway</H1>")) << text.toStdString();
}

TEST_F(LoadTracking, ANavigationThatLeadsNowhereEndsTheLoad)
{
    // On status 204 a browser keeps its current document, so no new one ever completes and the
    // load has to be ended in another way. The test gets there first by a link and then by a
    // timer, and expects the old text after both.
    TestServer::Route noContent;
    noContent.status = 204;
    server.route("/no-content", noContent);
    server.page("/nowhere",
        doc("<p>stay</p><a href=\"/no-content\">nothing</a>"
            "<div id=s onclick=\"setTimeout(function () { "
            "location.href='/no-content'; }, 0)\">s</div>"));
    ASSERT_TRUE(load(browser, server.url("/nowhere")));
    ASSERT_TRUE(clickWhere(Collection::Links, Property::InnerText, "nothing"));
    ASSERT_TRUE(waitUntil([&] { return browser.isLoaded(); }));
    EXPECT_TRUE(browser.pageText()->contains("<P>stay</P>"));
    ASSERT_TRUE(clickWhere(Collection::All, Property::Id, "s"));
    ASSERT_TRUE(waitUntil([&] { return browser.isLoaded(); }));
    EXPECT_TRUE(browser.pageText()->contains("<P>stay</P>"));
    EXPECT_TRUE(browser.location().endsWith("/nowhere"));
}

TEST_F(LoadTracking, HistorySteps)
{
    server.page("/one", doc("<p>one</p>"));
    server.page("/two", doc("<p>two</p>"));
    ASSERT_TRUE(load(browser, server.url("/one")));
    ASSERT_TRUE(load(browser, server.url("/two")));
    browser.back();
    // The location is part of the condition because isLoaded() alone might still be true for the
    // page being left.
    ASSERT_TRUE(
        waitUntil([&] { return browser.isLoaded() && browser.location().endsWith("/one"); }));
    EXPECT_TRUE(browser.pageText()->contains("<P>one</P>"));
    browser.forward();
    ASSERT_TRUE(
        waitUntil([&] { return browser.isLoaded() && browser.location().endsWith("/two"); }));
    EXPECT_TRUE(browser.pageText()->contains("<P>two</P>"));
}

TEST_F(LoadTracking, ChangeListenerHearsTheLoad)
{
    int changes = 0;
    browser.setChangeListener([&] { ++changes; });
    ASSERT_TRUE(load(browser, server.url("/done")));
    // The listener refers to a local variable and the shared browser outlives this test, so it is
    // taken off before the function ends.
    browser.setChangeListener({});
    // A lower bound only: further notices between the start and the end of a load are allowed.
    EXPECT_GE(changes, 2); // started, completed
}

} // namespace
} // namespace quor::test
