// Page loading, copying, the reactions to what a copy shows, and the waits.
#include "BotHarness.h"

#include <gtest/gtest.h>

namespace quor::test {
namespace {

using namespace GamePages;

class PageDriverTest : public ::testing::Test {
protected:
    PageDriver &page() { return h.bot().page(); }
    RunControl &run() { return h.bot().run(); }
    // Shows a page in the game browser at once, as if it had loaded.
    void show(const QString &html)
    {
        h.site.page(QStringLiteral("http://game.test/shown/"), html);
        h.game.show(QStringLiteral("http://game.test/shown/"));
    }

    BotHarness h;
};

TEST_F(PageDriverTest, DelayWaitsTheSecondsPlusOneToThousandMilliseconds)
{
    struct Case {
        double seconds;
        int drawn;
        qint64 waitedMs;
    };
    const Case cases[] = {
        { 0, 0, 1 },
        { 0, 999, 1000 },
        { 2, 0, 2001 },
        { 2, 999, 3000 },
        { 0.5, 10, 511 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        h.rng.push(c.drawn);
        h.rng.clearDraws();
        const qint64 start = h.time.nowMs();
        page().Delay(c.seconds);
        EXPECT_EQ(h.time.nowMs() - start, c.waitedMs);
        ASSERT_EQ(h.rng.draws().size(), 1u);
        EXPECT_EQ(h.rng.draws()[0].lo, 0);
        EXPECT_EQ(h.rng.draws()[0].hi, 999);
    }
}

TEST_F(PageDriverTest, DelaySleepsInTheEventLoopInsteadOfPolling)
{
    const int before = h.time.sleepCount();
    page().Delay(3600);
    EXPECT_LE(h.time.sleepCount() - before, 2);
}

TEST_F(PageDriverTest, PagePauseDrawsWholeSecondsBetweenTheOptions)
{
    struct Case {
        int from, to, drawn;
        qint64 waitedMs;
    };
    // Defaults 1..3; equal bounds always give their value; reversed bounds give the
    // lower option (the generator's rule for an empty range).
    const Case cases[]
        = { { 1, 3, 1, 1001 }, { 1, 3, 3, 3001 }, { 1, 1, 1, 1001 }, { 5, 2, 5, 5001 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to);
        h.settings.DelayForLoadedUrl = c.from;
        h.settings.DelayForLoadedUrlTo = c.to;
        h.rng.push(c.drawn);
        h.rng.push(0);
        h.rng.clearDraws();
        const qint64 start = h.time.nowMs();
        page().PagePause();
        EXPECT_EQ(h.time.nowMs() - start, c.waitedMs);
        EXPECT_EQ(h.rng.draws()[0].lo, c.from);
        EXPECT_EQ(h.rng.draws()[0].hi, c.to);
    }
}

TEST_F(PageDriverTest, CopyTurnsAmpersandEntityIntoAmpersandInAnyCase)
{
    show(QStringLiteral("<A href=\"/a?x=1&amp;y=2&AMP;z=3&Amp;w=4\">a</A> &amp;amp;"));
    page().GetHTMLCode();
    EXPECT_EQ(page().PageText(), QStringLiteral("<A href=\"/a?x=1&y=2&z=3&w=4\">a</A> &amp;"));
}

TEST_F(PageDriverTest, GoToUrlWaitsForThePageCopiesItAndPauses)
{
    h.site.page(QStringLiteral("http://game.test/slow/"), QStringLiteral("<P>slow</P>"), 5000);
    EXPECT_TRUE(page().GoToUrl(QStringLiteral("http://game.test/slow/")));
    EXPECT_EQ(page().PageText(), QStringLiteral("<P>slow</P>"));
    EXPECT_EQ(h.time.nowMs(), 5000 + 1001); // load, then the page pause Delay(1)
}

TEST_F(PageDriverTest, GetHTMLCodeGivesUpAfterAbout120SecondsAndCopiesWhatIsThere)
{
    h.settings.DeveloperMode = true;
    h.site.neverLoads(QStringLiteral("http://game.test/never/"));
    show(QStringLiteral("<P>old</P>"));
    h.game.navigate(QStringLiteral("http://game.test/never/"));
    page().GetHTMLCode();
    EXPECT_EQ(h.time.nowMs(), 120010);
    EXPECT_EQ(h.op.history, QStringList { QStringLiteral("$Страница долго загружается.") });
    EXPECT_EQ(page().PageText(), QStringLiteral("<P>old</P>"));
}

// GetHTMLCode's give-up ends the held load before it copies, so that the next click
// or navigation really leaves the page.
TEST_F(PageDriverTest, GetHTMLCodeEndsTheHeldLoadWhenItGivesUp)
{
    h.site.neverLoads(QStringLiteral("http://game.test/never/"));
    show(QStringLiteral("<P>old</P>"));
    h.game.navigate(QStringLiteral("http://game.test/never/"));
    h.game.clearLog();
    page().GetHTMLCode();
    EXPECT_EQ(h.game.log(), QStringList { QStringLiteral("stop") });
    EXPECT_TRUE(h.game.isLoaded());
    EXPECT_FALSE(run().stopRequested());
}

// The other copies give up after the same time as GetHTMLCode, end the held load and
// take the error-page road with their own draw and run-mode rule; nothing is copied.
// The maker's page instead skips the version test with a history line.
TEST_F(PageDriverTest, TheOtherCopiesGiveUpAfterAbout120SecondsAndRestart)
{
    struct Case {
        const char *name;
        std::function<void(PageDriver &)> copy;
        FakeBrowser &browser;
        int drawHi; // of the reconnect delay; -1: no restart
        RunMode modeAfter;
    };
    const Case cases[] = {
        { "GetHTMLCode5", [](PageDriver &p) { p.GetHTMLCode5(); }, h.second, 110,
            RunMode::MetroOnly },
        { "GetHTMLCodeWithOutCheckLogin", [](PageDriver &p) { p.GetHTMLCodeWithOutCheckLogin(); },
            h.game, 109, RunMode::Full },
        { "GetHTMLCodeForWebBrowser",
            [this](PageDriver &p) { EXPECT_FALSE(p.GetHTMLCodeForWebBrowser(h.maker)); }, h.maker,
            -1, RunMode::MetroOnly },
    };
    h.settings.DeveloperMode = true;
    h.site.neverLoads(QStringLiteral("http://game.test/never/"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(QStringLiteral("<P>old</P>"));
        page().GetHTMLCode();
        run().clearStop();
        run().setRunMode(RunMode::MetroOnly);
        h.time.setEnabled(QStringLiteral("Timer1"), false);
        h.op.history.clear();
        h.rng.clearDraws();
        c.browser.navigate(QStringLiteral("http://game.test/never/"));
        c.browser.clearLog();
        const int copies = c.browser.copies();
        const qint64 start = h.time.nowMs();
        c.copy(page());
        EXPECT_EQ(h.time.nowMs() - start, 120010);
        EXPECT_EQ(c.browser.log(), QStringList { QStringLiteral("stop") });
        EXPECT_EQ(c.browser.copies(), copies);
        EXPECT_EQ(run().runMode(), c.modeAfter);
        if (c.drawHi < 0) {
            EXPECT_FALSE(run().stopRequested());
            EXPECT_FALSE(h.time.isEnabled(QStringLiteral("Timer1")));
            EXPECT_TRUE(page().PageText().isEmpty());
            EXPECT_EQ(h.op.history,
                QStringList {
                    QStringLiteral("Сайт разработчика не отвечает, проверка версии пропущена.") });
            continue;
        }
        EXPECT_EQ(page().PageText(), QStringLiteral("<P>old</P>"));
        EXPECT_TRUE(run().stopRequested());
        EXPECT_TRUE(h.time.isEnabled(QStringLiteral("Timer1")));
        ASSERT_EQ(h.rng.draws().size(), 1u);
        EXPECT_EQ(h.rng.draws()[0].hi, c.drawHi);
        EXPECT_EQ(h.op.history,
            QStringList({ QStringLiteral("$Страница долго загружается."),
                QStringLiteral("Не удалось открыть страницу"),
                QStringLiteral("Рестарт бота через 10-120 секунд.") }));
    }
}

// Stop pressed inside any wait ends the wait at once and copies nothing.
TEST_F(PageDriverTest, StopEndsEveryWaitAtOnceAndKeepsThePageText)
{
    h.site.neverLoads(QStringLiteral("http://game.test/never/"));
    h.site.neverLoads(QStringLiteral("http://maker.test/never/"));
    struct Case {
        const char *name;
        std::function<void(PageDriver &)> wait;
    };
    const Case cases[] = {
        { "GetHTMLCode", [](PageDriver &p) { p.GetHTMLCode(); } },
        { "GetHTMLCode5", [](PageDriver &p) { p.GetHTMLCode5(); } },
        { "GetHTMLCodeWithOutCheckLogin", [](PageDriver &p) { p.GetHTMLCodeWithOutCheckLogin(); } },
        { "GetHTMLCodeForWebBrowser",
            [this](PageDriver &p) { EXPECT_FALSE(p.GetHTMLCodeForWebBrowser(h.maker)); } },
        { "GoToUrl", [](PageDriver &p) { p.GoToUrl(QStringLiteral("http://game.test/never/")); } },
        { "GoToUrl5",
            [](PageDriver &p) { p.GoToUrl5(QStringLiteral("http://game.test/never/")); } },
        { "Delay", [](PageDriver &p) { p.Delay(600); } },
        { "PagePause",
            [this](PageDriver &p) {
                h.settings.DelayForLoadedUrl = h.settings.DelayForLoadedUrlTo = 600;
                p.PagePause();
            } },
    };
    show(QStringLiteral("<P>before</P>"));
    page().GetHTMLCode();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run().clearStop();
        h.game.navigate(QStringLiteral("http://game.test/never/"));
        h.second.navigate(QStringLiteral("http://game.test/never/"));
        h.maker.navigate(QStringLiteral("http://maker.test/never/"));
        const qint64 stopAt = h.time.nowMs() + 5000;
        h.stopAt(stopAt);
        c.wait(page());
        EXPECT_EQ(h.time.nowMs(), stopAt);
        EXPECT_EQ(page().PageText(), QStringLiteral("<P>before</P>"));
        // With the flag already set, the wait does not wait at all.
        const qint64 now = h.time.nowMs();
        c.wait(page());
        EXPECT_EQ(h.time.nowMs(), now);
    }
}

TEST_F(PageDriverTest, ErrorPageStopsKeepsTheRunModeAndArmsTheReconnectTimer)
{
    const QString markers[] = { QStringLiteral("502 Bad Gateway"),
        QStringLiteral("503 Service Temporarily Unavailable"),
        QStringLiteral("500 Internal Server Error"), QStringLiteral("504 Gateway Time-out"),
        QStringLiteral("<LI id=causeNotConnected>Нет подключения к Интернету.</LI>"),
        QStringLiteral("<!-- Error Body -->") };
    for (const QString &marker : markers) {
        SCOPED_TRACE(marker.toStdString());
        h.op.history.clear();
        h.time.setEnabled(QStringLiteral("Timer1"), false);
        run().clearStop();
        run().setRunMode(RunMode::MetroOnly);
        show(QStringLiteral("<HTML><BODY>%1</BODY></HTML>").arg(marker));
        page().GetHTMLCode();
        EXPECT_TRUE(run().stopRequested());
        EXPECT_EQ(run().runMode(), RunMode::MetroOnly);
        EXPECT_TRUE(h.time.isEnabled(QStringLiteral("Timer1")));
        EXPECT_EQ(h.op.history,
            QStringList({ QStringLiteral("Не удалось открыть страницу"),
                QStringLiteral("Рестарт бота через 10-120 секунд.") }));
    }
}

// GetHTMLCode draws 10..120 s (both included), GetHTMLCodeWithOutCheckLogin 10..119 s
// and does not keep the run mode; equal bounds give exactly the lower one.
TEST_F(PageDriverTest, ReconnectDelayIsDrawnDifferentlyByTheTwoCopies)
{
    struct Case {
        const char *name;
        bool withOutCheckLogin;
        int from, to;
        int drawn;
        int expectedHi;
        int intervalMs;
        RunMode modeAfter;
    };
    const Case cases[] = {
        { "GetHTMLCode lowest", false, 10, 120, 0, 110, 10000, RunMode::JobOnly },
        { "GetHTMLCode highest", false, 10, 120, 110, 110, 120000, RunMode::JobOnly },
        { "WithOutCheckLogin lowest", true, 10, 120, 0, 109, 10000, RunMode::Full },
        { "WithOutCheckLogin highest", true, 10, 120, 109, 109, 119000, RunMode::Full },
        { "WithOutCheckLogin equal bounds", true, 30, 30, 0, -1, 30000, RunMode::Full },
        { "GetHTMLCode equal bounds", false, 30, 30, 0, 0, 30000, RunMode::JobOnly },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.settings.DelayForReconnect = c.from;
        h.settings.DelayForReconnectTo = c.to;
        run().clearStop();
        run().setRunMode(RunMode::JobOnly);
        h.rng.clearDraws();
        h.rng.push(c.drawn);
        h.op.history.clear();
        show(errorPage());
        if (c.withOutCheckLogin)
            page().GetHTMLCodeWithOutCheckLogin();
        else
            page().GetHTMLCode();
        ASSERT_EQ(h.rng.draws().size(), 1u);
        EXPECT_EQ(h.rng.draws()[0].lo, 0);
        EXPECT_EQ(h.rng.draws()[0].hi, c.expectedHi);
        EXPECT_EQ(h.time.interval(QStringLiteral("Timer1")), c.intervalMs);
        EXPECT_EQ(run().runMode(), c.modeAfter);
        EXPECT_EQ(h.op.history.last(),
            QStringLiteral("Рестарт бота через %1-%2 секунд.").arg(c.from).arg(c.to));
    }
}

TEST_F(PageDriverTest, LoginFormWithCredentialsArmsTheReLoginTimer)
{
    h.settings.Email = QStringLiteral("me@example.org");
    h.settings.Password = QStringLiteral("secret");
    for (int drawn : { 0, 49999 }) {
        run().clearStop();
        h.op.history.clear();
        h.rng.push(drawn);
        h.rng.clearDraws();
        show(loginPage());
        page().GetHTMLCode();
        EXPECT_TRUE(run().stopRequested());
        EXPECT_EQ(h.op.history, QStringList { QStringLiteral("Релогин") });
        EXPECT_EQ(h.rng.draws()[0].hi, 49999);
        EXPECT_EQ(h.time.interval(QStringLiteral("Timer1ForReLogin")), 10000 + drawn);
        EXPECT_TRUE(h.time.isEnabled(QStringLiteral("Timer1ForReLogin")));
    }
    EXPECT_TRUE(h.op.messageBoxes.isEmpty());
}

TEST_F(PageDriverTest, LoginFormWithoutCredentialsStopsWithTheMessageBox)
{
    const std::pair<const char *, const char *> credentials[]
        = { { "", "" }, { "me@example.org", "" }, { "", "secret" } };
    for (const auto &[email, password] : credentials) {
        SCOPED_TRACE(email);
        run().clearStop();
        h.op.messageBoxes.clear();
        h.settings.Email = QString::fromUtf8(email);
        h.settings.Password = QString::fromUtf8(password);
        show(loginPage());
        page().GetHTMLCode();
        EXPECT_TRUE(run().stopRequested());
        EXPECT_FALSE(h.time.isEnabled(QStringLiteral("Timer1ForReLogin")));
        EXPECT_EQ(h.op.messageBoxes,
            QStringList { QStringLiteral(
                "Войдите в игру либо заполните форму автологина в настройках бота.") });
    }
}

TEST_F(PageDriverTest, ErrorPageWithLoginFormArmsBothTimers)
{
    h.settings.Email = QStringLiteral("me@example.org");
    h.settings.Password = QStringLiteral("secret");
    show(errorPage() + loginPage());
    page().GetHTMLCode();
    EXPECT_TRUE(h.time.isEnabled(QStringLiteral("Timer1")));
    EXPECT_TRUE(h.time.isEnabled(QStringLiteral("Timer1ForReLogin")));
}

TEST_F(PageDriverTest, ChatFramesetStopsWithoutRestart)
{
    h.settings.Email = QStringLiteral("me@example.org");
    h.settings.Password = QStringLiteral("secret");
    show(QStringLiteral("<FRAMESET class=chat-frameset></FRAMESET>") + loginPage());
    page().GetHTMLCode();
    EXPECT_TRUE(run().stopRequested());
    EXPECT_EQ(
        h.op.messageBoxes, QStringList { QStringLiteral("Для продолжения работы закройте чат") });
    EXPECT_FALSE(h.time.isEnabled(QStringLiteral("Timer1ForReLogin")));
    EXPECT_FALSE(h.time.isEnabled(QStringLiteral("Timer1")));
}

// The raid day is set by the first copy with "taxi.jpg"; that copy does not look for
// the login form; it lasts across Stop and Start until the car raid clears it.
TEST_F(PageDriverTest, RaidDayIsPartOfTheChainAndLasts)
{
    h.settings.DeveloperMode = true;
    h.settings.Email = QStringLiteral("me@example.org");
    h.settings.Password = QStringLiteral("secret");
    const QString raidLogin = QStringLiteral("<IMG src=/i/taxi.jpg>") + loginPage();
    show(raidLogin);
    page().GetHTMLCode();
    EXPECT_TRUE(page().RaidDay());
    EXPECT_FALSE(run().stopRequested());
    EXPECT_EQ(h.op.history, QStringList { QStringLiteral("$День бомбления.") });

    run().stop();
    run().clearStop();
    page().GetHTMLCode(); // the same page again: now the login form is seen
    EXPECT_TRUE(page().RaidDay());
    EXPECT_TRUE(run().stopRequested());
    EXPECT_EQ(h.op.historyCount(QStringLiteral("$День бомбления.")), 1);

    page().setRaidDay(false);
    run().clearStop();
    page().GetHTMLCode();
    EXPECT_TRUE(page().RaidDay());
    EXPECT_EQ(h.op.historyCount(QStringLiteral("$День бомбления.")), 2);
}

TEST_F(PageDriverTest, SecondBrowserReactsToErrorsChatAndLoginButNotTheRaidDay)
{
    h.settings.DeveloperMode = true;
    h.settings.Email = QStringLiteral("me@example.org");
    h.settings.Password = QStringLiteral("secret");
    const QString raidLogin = QStringLiteral("<IMG src=/taxi.jpg>") + loginPage();
    h.site.page(QStringLiteral("http://game.test/raid/"), raidLogin);
    page().GoToUrl5(QStringLiteral("http://game.test/raid/"));
    EXPECT_FALSE(page().RaidDay());
    EXPECT_EQ(page().PageText2(), raidLogin);
    EXPECT_TRUE(page().PageText().isEmpty());
    // No raid-day test, so the login form behind "taxi.jpg" is seen: the re-login.
    EXPECT_TRUE(run().stopRequested());
    EXPECT_TRUE(h.time.isEnabled(QStringLiteral("Timer1ForReLogin")));
    EXPECT_EQ(h.op.history, QStringList { QStringLiteral("Релогин") });

    run().clearStop();
    h.time.setEnabled(QStringLiteral("Timer1ForReLogin"), false);
    h.site.page(QStringLiteral("http://game.test/chat/"),
        QStringLiteral("<FRAMESET class=chat-frameset></FRAMESET>") + loginPage());
    page().GoToUrl5(QStringLiteral("http://game.test/chat/"));
    EXPECT_TRUE(run().stopRequested());
    EXPECT_EQ(
        h.op.messageBoxes, QStringList { QStringLiteral("Для продолжения работы закройте чат") });
    EXPECT_FALSE(h.time.isEnabled(QStringLiteral("Timer1ForReLogin")));

    run().clearStop();
    h.site.page(QStringLiteral("http://game.test/err/"), errorPage());
    run().setRunMode(RunMode::MetroOnly);
    page().GoToUrl5(QStringLiteral("http://game.test/err/"));
    EXPECT_TRUE(run().stopRequested());
    EXPECT_EQ(run().runMode(), RunMode::MetroOnly);
    EXPECT_TRUE(h.time.isEnabled(QStringLiteral("Timer1")));
    EXPECT_TRUE(page().PageText().isEmpty()) << "the main page text stays as it was";
}

// The page scripts run in the window of the page copied last, by either browser: a copy
// by the second browser moves them there, one by the main browser back; a wait that
// Stop ended copies nothing and moves nothing; the maker's page is no game window.
TEST_F(PageDriverTest, ScriptsRunInTheWindowOfTheLastCopyByEitherBrowser)
{
    h.site.page(QStringLiteral("http://game.test/a/"), QStringLiteral("<P>a</P>"));
    h.second.show(QStringLiteral("http://game.test/a/"));
    h.game.show(QStringLiteral("http://game.test/a/"));
    const auto scriptRanIn = [this](const QString &script) {
        const bool ran = page().execScript(script);
        const QString line = QStringLiteral("script ") + script;
        return QStringLiteral("%1 main=%2 second=%3")
            .arg(int(ran))
            .arg(h.game.log().contains(line))
            .arg(h.second.log().contains(line));
    };
    EXPECT_EQ(scriptRanIn(QStringLiteral("s0()")), QStringLiteral("0 main=0 second=0"))
        << "before any copy there is no window";

    page().GetHTMLCode5();
    EXPECT_EQ(scriptRanIn(QStringLiteral("s1()")), QStringLiteral("1 main=0 second=1"));
    page().GetHTMLCode();
    EXPECT_EQ(scriptRanIn(QStringLiteral("s2()")), QStringLiteral("1 main=1 second=0"));
    page().GoToUrl5(QStringLiteral("http://game.test/a/"));
    EXPECT_EQ(scriptRanIn(QStringLiteral("s3()")), QStringLiteral("1 main=0 second=1"));
    page().GetHTMLCodeWithOutCheckLogin();
    EXPECT_EQ(scriptRanIn(QStringLiteral("s4()")), QStringLiteral("1 main=1 second=0"));
    EXPECT_TRUE(page().GetHTMLCodeForWebBrowser(h.maker));
    EXPECT_EQ(scriptRanIn(QStringLiteral("s5()")), QStringLiteral("1 main=1 second=0"));

    h.site.neverLoads(QStringLiteral("http://game.test/never/"));
    h.second.navigate(QStringLiteral("http://game.test/never/"));
    h.stopAt(h.time.nowMs() + 1000);
    page().GetHTMLCode5();
    EXPECT_EQ(scriptRanIn(QStringLiteral("s6()")), QStringLiteral("1 main=1 second=0"));
}

TEST_F(PageDriverTest, PageWithoutDocumentCountsAsAnErrorPage)
{
    h.site.failsForGood(QStringLiteral("http://game.test/dead/"));
    show(QStringLiteral("<P>before</P>"));
    page().GetHTMLCode();
    run().setRunMode(RunMode::MetroOnly);
    page().GoToUrl(QStringLiteral("http://game.test/dead/"));
    EXPECT_TRUE(page().PageText().isEmpty());
    EXPECT_TRUE(run().stopRequested());
    EXPECT_EQ(run().runMode(), RunMode::MetroOnly);
    EXPECT_TRUE(h.time.isEnabled(QStringLiteral("Timer1")));
    EXPECT_EQ(h.op.history.first(), QStringLiteral("Не удалось открыть страницу"));

    // The copies that wait without limit end too.
    run().clearStop();
    h.game.navigate(QStringLiteral("http://game.test/dead/"));
    page().GetHTMLCodeWithOutCheckLogin();
    EXPECT_TRUE(run().stopRequested());
    h.maker.navigate(QStringLiteral("http://game.test/dead/"));
    EXPECT_FALSE(page().GetHTMLCodeForWebBrowser(h.maker));
}

TEST_F(PageDriverTest, MakersPageSourceIsCopiedForTheVersionTest)
{
    EXPECT_TRUE(page().GetHTMLCodeForWebBrowser(h.maker));
    EXPECT_EQ(page().PageText(), makerPage());
}

// A document whose save fails leaves the page text as it was; no document empties it.
TEST_F(PageDriverTest, MakersPageThatCannotBeSavedKeepsThePageText)
{
    show(QStringLiteral("<P>game</P>"));
    page().GetHTMLCode();
    h.maker.show(MakerPage);
    h.maker.setSourceFails(true);
    EXPECT_FALSE(page().GetHTMLCodeForWebBrowser(h.maker));
    EXPECT_EQ(page().PageText(), QStringLiteral("<P>game</P>"));

    h.site.failsForGood(QStringLiteral("http://maker.test/dead/"));
    h.maker.navigate(QStringLiteral("http://maker.test/dead/"));
    EXPECT_FALSE(page().GetHTMLCodeForWebBrowser(h.maker));
    EXPECT_TRUE(page().PageText().isEmpty());
}

} // namespace
} // namespace quor::test
