// The practice game's pages as the bot reads them: through the engine's page text, with
// the bot's own page driver, element actions and readers.

#include "PracticePages.h"
#include "reading/CharacterReader.h"

#include <array>

namespace quor::practice::test {
namespace {

// Writes four accounts to the server in turn and checks that the readers get the same values back
// from the character page.
TEST_F(PracticePages, PerPassReadersReadTheCharacterPage)
{
    // Chosen for awkward forms: a seven-digit sum, a health of 1, a negative wanted value, and
    // characteristics of one to three digits.
    Account level12;
    level12.nick = "Вася_1";
    level12.level = 12;
    level12.money = 1234567;
    level12.ore = 4096;
    level12.hp = 1;
    level12.maxHp = 2500;
    level12.wanted = -4;
    level12.stats = { 100, 2, 33, 4, 555, 6, 77 };
    // The fields not set here keep the Account defaults, as they do in the calm account below.
    Account broke;
    broke.money = 0;
    broke.ore = 0;
    broke.wanted = 4;
    broke.level = 1;
    Account calm;
    calm.wanted = 0;
    calm.money = 999;

    for (const Account &account : { Account {}, level12, broke, calm }) {
        SCOPED_TRACE(account.nick + " level " + std::to_string(account.level));
        // The whole player is replaced, so each round logs in again and reloads the page before
        // reading. The 0 returned is not used.
        game.server.withState([&](GameState &state) {
            state.player() = account;
            return 0;
        });
        logIn();
        actions.ClickOnLink(QStringLiteral("pers")); // as every pass does
        ASSERT_TRUE(driver.PageText().contains(QStringLiteral("<TITLE>Персонаж</TITLE>")));
        EXPECT_FALSE(driver.PageText().contains(QLatin1Char('\n')))
            << "whitespace between tags left in the page text:\n"
            << text();

        // A new Character for each round, so a field that a reader failed to fill can't pass on
        // the value of the round before.
        Character read;
        CharacterReader reader(driver.PageText(), read, op, [] { return false; });
        reader.GetGold();
        reader.GetCrystals();
        reader.GetHP();
        reader.GetLevel();
        reader.GetNick();
        reader.GetRozick();
        reader.GetMyCharacteristic();
        EXPECT_EQ(read.Gold, account.money);
        EXPECT_EQ(read.Ore, account.ore);
        EXPECT_EQ(read.CurrentHP, account.hp);
        EXPECT_EQ(read.MaxHP, account.maxHp);
        EXPECT_EQ(read.CharacterLevel, account.level);
        EXPECT_EQ(read.CharacterNick.toStdString(), account.nick);
        EXPECT_EQ(read.Wanted, account.wanted);
        // Puts the named fields in the order of Account's stats so one comparison covers all
        // seven; for the second account that is 100, 2, 33, 4, 555, 6, 77.
        const std::array<int, CharacteristicCount> stats { read.StatHealth, read.StatStrength,
            read.StatDexterity, read.StatStamina, read.StatCunning, read.StatAttentiveness,
            read.StatCharisma };
        EXPECT_EQ(stats, account.stats);
    }
}

TEST_F(PracticePages, LoginFormIsKnownOnEveryPlayerPageWithoutASession)
{
    logIn();
    game.game->navigate(game.url("/logout"));
    // Reads the page without the log-in check. The checked read would already log the relogin
    // here, and the first round below expects exactly one entry.
    driver.GetHTMLCodeWithOutCheckLogin();
    for (const char *path : { "/player/", "/alley/", "/" }) {
        SCOPED_TRACE(path);
        driver.GoToUrl(game.url(path));
        EXPECT_TRUE(driver.PageText().contains(LoginFormMarker)) << text();
        EXPECT_TRUE(run.stopRequested());
        EXPECT_EQ(op.history, QStringList { QStringLiteral("Релогин") });
        EXPECT_TRUE(timers.isEnabled(Timer1ForReLogin));
        // Clears the stop and the history; without it the second path would find two entries
        // instead of one.
        startAgain();
    }
    // A rejected log-in shows the form again, with its error.
    setState("fault", "badlogin:1");
    game.game->navigate(game.url("/"));
    // Again the unchecked read, since the form is expected here and is about to be filled in.
    driver.GetHTMLCodeWithOutCheckLogin();
    actions.WriteInField(QStringLiteral("email"), settings.Email);
    actions.WriteInField(QStringLiteral("password"), settings.Password);
    actions.ClickElemenForm(QStringLiteral("submit"), 0);
    // This read does check the log-in, so the rejected form gives the single relogin entry
    // expected below.
    driver.GetHTMLCode();
    EXPECT_TRUE(driver.PageText().contains(QStringLiteral("Неверный e-mail или пароль.")))
        << text();
    EXPECT_TRUE(driver.PageText().contains(LoginFormMarker));
    EXPECT_EQ(op.history, QStringList { QStringLiteral("Релогин") });
}

// Each fault is served for one page load. The bot must recognise the page by its text, stop the
// run, log the failure and arm Timer1, not the timer used for a new log-in.
TEST_F(PracticePages, ErrorPagesStopTheRunAndArmTheRestart)
{
    struct ErrorPage {
        const char *fault;
        const char *marker; // as the page text has it
    };
    const ErrorPage pages[] = {
        { "error500", "500 Internal Server Error" },
        { "error502", "502 Bad Gateway" },
        { "error503", "503 Service Temporarily Unavailable" },
        { "error504", "504 Gateway Time-out" },
        { "nointernet", "<LI id=causeNotConnected>Нет подключения к Интернету.</LI>" },
        { "errorbody", "<!-- Error Body -->" },
    };
    logIn();
    for (const ErrorPage &page : pages) {
        SCOPED_TRACE(page.fault);
        setState("fault", std::string(page.fault) + ":1");
        driver.GoToUrl(game.url("/player/"));
        // The markers are plain char strings, one of them with Cyrillic letters, so they are
        // decoded as UTF-8 before the search.
        EXPECT_TRUE(driver.PageText().contains(QString::fromUtf8(page.marker))) << text();
        EXPECT_TRUE(run.stopRequested());
        EXPECT_TRUE(op.history.contains(QStringLiteral("Не удалось открыть страницу")))
            << op.history.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(timers.isEnabled(Timer1));
        startAgain();
    }
    // The session outlived the error pages.
    driver.GoToUrl(game.url("/player/"));
    EXPECT_FALSE(run.stopRequested()) << text();
    EXPECT_TRUE(op.history.isEmpty());
}

TEST_F(PracticePages, ChatFramesetStopsTheRunWithItsMessage)
{
    logIn();
    setState("fault", "chat:1");
    driver.GoToUrl(game.url("/player/"));
    EXPECT_TRUE(driver.PageText().contains(QStringLiteral("<FRAMESET class=chat-frameset")))
        << text();
    // Unlike the error pages, this one is also told to the user in a message box, and the exact
    // list below allows only that one message.
    EXPECT_TRUE(run.stopRequested());
    EXPECT_EQ(
        op.messageBoxes, QStringList { QStringLiteral("Для продолжения работы закройте чат") });
}

TEST_F(PracticePages, RaidDayIsSeenOnGamePages)
{
    logIn();
    // The flag lives in the driver, so it is cleared first; otherwise a value left from the log-in
    // could decide the first check.
    driver.setRaidDay(false);
    driver.GoToUrl(game.url("/player/"));
    EXPECT_FALSE(driver.RaidDay());
    setState("raidday", "1");
    driver.GoToUrl(game.url("/player/"));
    EXPECT_TRUE(driver.RaidDay());
}

TEST_F(PracticePages, MakersPageCarriesTheVersionMarkerOnlyForAnOldVersion)
{
    const QString marker = QStringLiteral("#oldversion33453");
    // The old version comes first, so the second round also shows that the marker goes away once
    // the page is read again.
    for (const bool old : { true, false }) {
        SCOPED_TRACE(old ? "old version" : "current version");
        setState("oldversion", old ? "1" : "0");
        game.maker->navigate(game.url("/maker/?from=quor&ver=4.8"));
        // Puts the text of the maker's tab where PageText() gives it. The check is fatal because
        // without a fresh read the text would belong to an earlier page.
        ASSERT_TRUE(driver.GetHTMLCodeForWebBrowser(*game.maker));
        EXPECT_EQ(driver.PageText().contains(marker), old) << text();
    }
}

} // namespace
} // namespace quor::practice::test
