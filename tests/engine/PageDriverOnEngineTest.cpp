// The bot's page driver and element actions on the real engine: the road of one fight in
// small, as the core tests walk it on the fake site.
#include "EngineTestEnv.h"
#include "RecordingOperator.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "run/RunControl.h"
#include "platform/QtEventPump.h"
#include "platform/QtRng.h"
#include "platform/QtTimers.h"
#include "platform/SteadyClock.h"
#include "settings/Settings.h"

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace quor::test {
namespace {

// Title and body are inserted as they are, without escaping, so the caller passes finished markup.
std::string page(const std::string &title, const std::string &body)
{
    return "<!DOCTYPE html><html><head><title>" + title + "</title></head><body>" + body
        + "</body></html>";
}

class PageDriverOnEngine : public testing::Test {
protected:
    // Runs before the settings member is initialised, and so before the driver that is built from
    // it.
    static Settings quickSettings()
    {
        Settings settings;
        settings.DelayForLoadedUrl = 0; // page pauses of 1 to 1000 ms
        settings.DelayForLoadedUrlTo = 0;
        return settings;
    }

    EngineTestEnv &env = EngineTestEnv::get();
    SteadyClock clock;
    QtEventPump pump { clock };
    QtRng rng;
    QtTimers timers;
    RecordingOperator op;
    RunControl run { op, pump };
    Settings settings = quickSettings();
    // Members are built in the order of declaration and destroyed in reverse. The driver needs
    // everything above it, and actions needs the driver, so these two have to stay last.
    PageDriver driver { *env.main, *env.second, { pump, clock, rng, timers, op }, run, settings };
    ElementActions actions { driver };
};

TEST_F(PageDriverOnEngine, RoadOfOneSearch)
{
    env.server.page("/game",
        page("Игра", "<a href=\"/pers\" class=\"pers\">pers</a> <a href=\"/alley\">alley</a>"));
    env.server.page("/pers",
        page("Персонаж",
            "<a class=\"name\" href=\"/player/1/\">Вася [12]</a>"
            "<span id=\"currenthp\">850</span>/<b id=\"maxhp\">1000</b>"
            "<a href=\"/alley\">alley</a>"));
    env.server.page("/alley",
        page("Закоулки",
            "<form id=\"sf\" method=\"post\" action=\"/alley/search\"><select name=\"type\">"
            "<option>0</option><option>1</option><option>2</option></select>"
            "<input name=\"minlevel\" value=\"1\"><input type=\"image\" id=\"go\" "
            "name=\"do_search\" src=\"/b.png\"></form><div class=\"button\" "
            "onclick=\"search(this, 'Поиск...')\">Поиск</div><script>"
            "function search(button, label) { button.textContent = label; "
            "document.getElementById('go').click(); }"
            "function fightForward() { document.title = 'вперёд'; }</script>"));
    env.server.page("/alley/search",
        page("Закоулки",
            "<div class=\"fighter2\"><a href=\"/player/2/\">Петя</a></div>"
            "<a href=\"/alley\">alley</a>"));

    ASSERT_TRUE(driver.GoToUrl(env.server.url("/game")));
    actions.ClickOnLink("pers");
    EXPECT_TRUE(driver.PageText().contains("<A class=name href=\"/player/1/\">Вася [12]</A>"));
    EXPECT_TRUE(driver.PageText().contains("id=maxhp>1000<"));

    actions.ClickOnLinkHREF("alley");
    EXPECT_TRUE(driver.PageText().contains("<TITLE>Закоулки</TITLE>"));
    // The list has three options with indexes 0 to 2, so asking for 7 selects index 2, and the
    // posted form below carries type=2.
    actions.SelectOptionIndex("type", 7); // at most the last option
    actions.WriteInField("minlevel", "5");
    // The label with its three dots stands only in the div's onclick, not in its visible text, so
    // the div has to be found through that attribute.
    actions.ClickOnDiv("Поиск...");
    EXPECT_TRUE(driver.PageText().contains("<DIV class=fighter2>"))
        << driver.PageText().toStdString();
    // Checked fatally because back() on an empty list would be undefined.
    ASSERT_FALSE(env.server.posts("/alley/search").empty());
    // An image input adds the click's coordinates to the form under its own name, which is where
    // the .x and .y fields come from.
    EXPECT_EQ(env.server.posts("/alley/search").back(),
        "type=2&minlevel=5&do_search.x=79&do_search.y=19");

    actions.ClickOnLinkHREF("alley");
    EXPECT_TRUE(driver.execScript("fightForward()"));
    // The script changed the title without a navigation, so the page text is fetched again before
    // it is checked.
    driver.GetHTMLCode();
    EXPECT_TRUE(driver.PageText().contains("<TITLE>вперёд</TITLE>"));
    EXPECT_FALSE(run.stopRequested());
    EXPECT_TRUE(op.messageBoxes.isEmpty());
}

TEST_F(PageDriverOnEngine, SecondBrowserAndTheMakersPage)
{
    env.server.page("/hunt",
        page("Клуб",
            "<form><input name=\"nick\"></form>"
            "<div onclick=\"document.title = document.forms[0].nick.value\">find</div>"));
    ASSERT_TRUE(driver.GoToUrl5(env.server.url("/hunt")));
    EXPECT_TRUE(driver.PageText2().contains("<INPUT name=nick>"));
    actions.WriteInField5("nick", "Жертва");
    // The handler copies the field into the title, so the title checked next proves both that the
    // nick was written and that the div was clicked.
    actions.ClickOnDiv5("document.title");
    EXPECT_TRUE(driver.PageText2().contains("<TITLE>Жертва</TITLE>"));

    env.server.page("/maker", "<html><body><a href=\"#oldversion33453\">new</a></body></html>");
    // A third browser on the shared profile. Its text arrives in PageText(), the same place that
    // otherwise holds the main browser's page.
    WebEngineBrowser maker(env.profile);
    maker.navigate(env.server.url("/maker"));
    ASSERT_TRUE(driver.GetHTMLCodeForWebBrowser(maker));
    EXPECT_TRUE(driver.PageText().contains("#oldversion33453"));
    // The listener is emptied while the local browser still exists; the browser itself goes at the
    // end of the test, before the fixture's members.
    maker.setChangeListener({});
}

TEST_F(PageDriverOnEngine, LoginFormAndNoConnectionStopTheRun)
{
    env.server.page("/login",
        page("Вход",
            "<form><input type=\"checkbox\" id=\"login-remember\">"
            "<label for=\"login-remember\">Запомнить</label></form>"));
    ASSERT_TRUE(driver.GoToUrl(env.server.url("/login")));
    EXPECT_TRUE(run.stopRequested());
    // The whole list is compared, so a second message box would fail the test too.
    EXPECT_EQ(op.messageBoxes,
        QStringList { "Войдите в игру либо заполните форму автологина в настройках бота." });

    // The login page has left the stop request set, and without clearing it the check after the
    // next navigation would pass on the old request.
    run.clearStop();
    QString closed;
    {
        // Listening once yields a port that was free. The block then destroys the server, so that
        // nothing answers at this address when the driver opens it.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closed = QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
    }
    // GoToUrl returns true even though nobody answers; the failure shows in the stop request and
    // in the history.
    ASSERT_TRUE(driver.GoToUrl(closed));
    EXPECT_TRUE(run.stopRequested());
    EXPECT_TRUE(op.history.contains("Не удалось открыть страницу"))
        << op.history.join('\n').toStdString();
}

} // namespace
} // namespace quor::test
