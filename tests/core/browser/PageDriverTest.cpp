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

TEST_F(PageDriverTest, TheOtherCopiesWaitWithoutLimitUntilStop)
{
    h.site.neverLoads(QStringLiteral("http://game.test/never/"));
    h.game.navigate(QStringLiteral("http://game.test/never/"));
    h.second.navigate(QStringLiteral("http://game.test/never/"));
    h.stopAt(6LL * 3600 * 1000);
    page().GetHTMLCodeWithOutCheckLogin();
    EXPECT_EQ(h.time.nowMs(), 6LL * 3600 * 1000);
    h.bot().run().clearStop();
    h.stopAt(12LL * 3600 * 1000);
    page().GetHTMLCode5();
    EXPECT_EQ(h.time.nowMs(), 12LL * 3600 * 1000);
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
    h.site.page(QStringLiteral("http://game.test/raid/"), QStringLiteral("<IMG src=/taxi.jpg>"));
    page().GoToUrl5(QStringLiteral("http://game.test/raid/"));
    EXPECT_FALSE(page().RaidDay());
    EXPECT_EQ(page().PageText2(), QStringLiteral("<IMG src=/taxi.jpg>"));
    EXPECT_TRUE(page().PageText().isEmpty());

    h.site.page(QStringLiteral("http://game.test/err/"), errorPage());
    run().setRunMode(RunMode::MetroOnly);
    page().GoToUrl5(QStringLiteral("http://game.test/err/"));
    EXPECT_TRUE(run().stopRequested());
    EXPECT_EQ(run().runMode(), RunMode::MetroOnly);
    EXPECT_TRUE(h.time.isEnabled(QStringLiteral("Timer1")));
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

} // namespace
} // namespace quor::test
