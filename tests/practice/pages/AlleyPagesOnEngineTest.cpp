// The alleys' pages as the bot reads them through the engine's page text: every marker of
// the search, the rest, the opponent, the answers instead of an opponent, the attack and
// the fight's result, reached with the bot's own element actions and read by its readers.

#include "PracticePages.h"
#include "fights/FightOutcome.h"
#include "fights/FightWaits.h"
#include "fights/OpponentProfile.h"

namespace quor::practice::test {
namespace {

// Each test begins logged in. setState() changes the server's state, and the page shows it only
// after it is loaded again, so tests go back to the alleys after a change.
class AlleyPages : public PracticePages {
protected:
    void SetUp() override
    {
        PracticePages::SetUp();
        logIn();
    }
    void toAlleys() { actions.ClickOnLink(QStringLiteral("alley")); }
    // The bot's search by kind (0 equal, 1 weak, 2 strong) from the alleys' page.
    void search(int kind)
    {
        // Needs a player who is not resting: during the rest the page has no "type" list to choose
        // from. The button is named by the text in its onclick, which the first test checks.
        toAlleys();
        actions.SelectOptionIndex(QStringLiteral("type"), kind);
        actions.ClickOnDiv(QStringLiteral("Поиск..."));
    }
    void searchByName(const QString &nick)
    {
        toAlleys();
        actions.WriteInField(QStringLiteral("nick"), nick);
        actions.ClickOnDiv(QStringLiteral("searchNameForm"));
    }
    // Reads the page as it stands, so a search has to come first.
    int offeredLevel() const { return ReadOpponentProfile(driver.PageText()).Level; }
};

TEST_F(AlleyPages, TheAlleysOfferEverySearchAndThePatrol)
{
    setState("wanted", "2");
    toAlleys();
    for (const char *marker : { "<TITLE>Закоулки</TITLE>", "<SELECT name=type>",
             "onclick=\"sendForm('#searchForm', this, 'Поиск...')\"", "<INPUT type=text name=nick",
             "onclick=\"sendForm('#searchNameForm', this)\"", ">10 минут</OPTION>" })
        EXPECT_TRUE(has(marker)) << marker << " in\n" << text();
    // The search by level is checked as absent here and present below, where only "major" has been
    // switched on for it.
    EXPECT_FALSE(has("#searchLevelForm")) << "only for majors";
    EXPECT_EQ(readOwn([](CharacterReader &r) { r.GetRozick(); }).Wanted, 2) << text();

    setState("major", "1");
    // "patrol" set to 0 removes the choice of minutes, which shows below as the missing option.
    setState("patrol", "0");
    toAlleys();
    for (const char *marker :
        { "onclick=\"sendForm('#searchLevelForm', this)\"", "name=minlevel", "name=maxlevel" })
        EXPECT_TRUE(has(marker)) << marker << " in\n" << text();
    EXPECT_FALSE(has(">10 минут</OPTION>"));
}

TEST_F(AlleyPages, TheRestCountsDownInTheTitleAndOnThePageToItsEnd)
{
    setState("speed", "0.001"); // the countdown stands still while the page is read
    // 330 seconds are 5 minutes 30, shown in the title as 00:05:30.
    setState("cooldown.rest", "330");
    toAlleys();
    EXPECT_TRUE(has("<TITLE>[00:05:30] Закоулки</TITLE>")) << text();
    EXPECT_TRUE(has(">Отдохните после драки: <SPAN class=timer"));
    EXPECT_TRUE(has("<SCRIPT src=\"/js/street.js\" data-speed=\"0.001\">"));
    // The bot's own check has to see a rest still running here, and a finished one after the
    // countdown.
    EXPECT_FALSE(RestTimerRunOut(driver.PageText()));
    EXPECT_TRUE(has(">10 минут</OPTION>")) << "the patrol stays offered";
    EXPECT_FALSE(has("<SELECT name=type>")) << "no search while resting";

    // The page's scripts count both down to zero at the game's speed, where the bot sees it.
    setState("speed", "4");
    // Two game seconds pass in half a second at speed 4, so the waits of 10 and 5 seconds leave
    // ample room.
    setState("cooldown.rest", "2");
    toAlleys();
    EXPECT_TRUE(waitFor("<TITLE>[00:00:00] Закоулки</TITLE>", 10)) << text();
    EXPECT_TRUE(waitFor(">00:00:00</SPAN>", 5)) << text();
    EXPECT_TRUE(RestTimerRunOut(driver.PageText())) << text();

    // Moves the game's clock past the 2 seconds of rest, so the next page comes without a
    // countdown and with the search again.
    setState("advance", "3");
    toAlleys();
    EXPECT_TRUE(has("<TITLE>Закоулки</TITLE>")) << text();
    EXPECT_TRUE(has("<SELECT name=type>"));
}

TEST_F(AlleyPages, AnOpponentReadsAsTheBotReadsHim)
{
    // The clan's name has a space in it, so a reader that stopped at the first space would fail
    // here.
    setState("opponent", "Громила; level=9; clan=Ночные волки; stats=21,22,23,24,25,26,27");
    setState("opponent", "Тихий; level=5; stats=1,2,3,4,5,6,7");
    // Kind 2 must bring the level 9 opponent and kind 0 the level 5 one. Without a clan the
    // profile says "0".
    const struct {
        int kind;
        const char *nick, *clan;
        int level;
        std::array<int, 7> stats;
    } cases[] = {
        { 2, "Громила", "Ночные волки", 9, { 21, 22, 23, 24, 25, 26, 27 } },
        { 0, "Тихий", "0", 5, { 1, 2, 3, 4, 5, 6, 7 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nick);
        search(c.kind);
        const OpponentProfile profile = ReadOpponentProfile(driver.PageText());
        EXPECT_EQ(profile.Nick.toStdString(), c.nick) << text();
        EXPECT_EQ(profile.Clan.toStdString(), c.clan);
        EXPECT_EQ(profile.Level, c.level);
        EXPECT_EQ(profile.Characteristics, c.stats);
        // The own values come first: the first label is the player's.
        EXPECT_TRUE(has("label><B>Сила</B><SPAN class=num>15</SPAN>"));
        // The opponent's values must not leak into the player's own: these stay at 15 and 12 for
        // both opponents.
        const Character own = readOwn([](CharacterReader &r) { r.GetMyCharacteristic(); });
        EXPECT_EQ(own.StatStrength, 15);
        EXPECT_EQ(own.StatHealth, 12);
        for (const char *marker : { "onclick=\"alleyAttack(this)\"", "c>Напасть!<",
                 "href=\"/alley/search/again/\"", "name=do_attack" })
            EXPECT_TRUE(has(marker)) << marker << " in\n" << text();
    }
}

TEST_F(AlleyPages, SearchKindsAndSearchAgainOfferFittingLevels)
{
    setState("level", "10");
    setState("major", "1");
    // Asks for another opponent by the link on the page, with no form filled in, so the server has
    // to remember the kind of the last search.
    const auto again = [&] {
        actions.ClickOnLinkHREFWithGoToURL(QStringLiteral("search/again/"));
        return offeredLevel();
    };
    // No opponent is listed, so all of them are made up and only the bounds can be checked, not a
    // nick.
    search(0);
    EXPECT_EQ(offeredLevel(), 10) << text();
    EXPECT_EQ(again(), 10);
    search(1);
    EXPECT_LT(offeredLevel(), 10);
    EXPECT_LT(again(), 10);
    search(2);
    EXPECT_GT(offeredLevel(), 10);

    // The range 30 to 31 lies far from the player's level 10, so a search that ignored it would
    // show. The form is there only because "major" was set above.
    toAlleys();
    actions.WriteInField(QStringLiteral("minlevel"), QStringLiteral("30"));
    actions.WriteInField(QStringLiteral("maxlevel"), QStringLiteral("31"));
    actions.ClickOnDiv(QStringLiteral("#searchLevelForm"));
    EXPECT_GE(offeredLevel(), 30) << text();
    EXPECT_LE(offeredLevel(), 31);
    // Read once into a variable, since each call of again() brings a new opponent.
    const int level = again();
    EXPECT_GE(level, 30);
    EXPECT_LE(level, 31);
}

TEST_F(AlleyPages, AnswersInsteadOfAnOpponent)
{
    setState("opponent", "Жертва; level=3");
    searchByName(QStringLiteral("Жертва"));
    EXPECT_TRUE(has("c>Напасть!<")) << text();
    EXPECT_EQ(ReadOpponentProfile(driver.PageText()).Nick, QStringLiteral("Жертва"));
    // An unknown nick, the player's own nick and an empty one all get the same answer.
    for (const char *nick : { "Никто", "Практик", "" }) {
        SCOPED_TRACE(nick);
        searchByName(QString::fromUtf8(nick));
        EXPECT_TRUE(has("Вы искали, но смогли найти только рваное чучело.")) << text();
        EXPECT_FALSE(has("c>Напасть!<"));
    }

    struct Busy {
        const char *work, *link, *title;
    };
    for (const Busy &busy : { Busy { "metro:600", "<A id=timeout href=\"/metro/\">", "] Метро" },
             Busy { "job:600", "<A id=timeout href=\"/shaurburgers/\">", "] ШаурБургерс" } }) {
        SCOPED_TRACE(busy.work);
        setState("work", busy.work);
        search(0);
        EXPECT_TRUE(has("Вы заняты работой и не можете сейчас ")) << text();
        EXPECT_TRUE(has(busy.link));
        // The link leads to the place of work, whose title shows the remaining time before its
        // name.
        actions.ClickOnLinkID(QStringLiteral("timeout"));
        EXPECT_TRUE(has(busy.title)) << text();
    }

    // Ends the job first, so that the lack of money is the only thing in the way.
    setState("work", "none");
    setState("money", "0");
    search(0);
    EXPECT_TRUE(has("Без денег много не навоюешь")) << text();
    EXPECT_FALSE(has("fighter2"));
}

TEST_F(AlleyPages, FightResultsReadAsTheBotReadsThem)
{
    // The cases build on each other: 1000 + 1234 = 2234, less 150 is 2084, plus 7 is 2091.
    // Changing one amount moves all the later ones.
    setState("money", "1000");
    // Three searches of the same kind must offer these three in the order listed, as the cases
    // below expect.
    setState("opponent", "Богач; result=win; loot=1234; ore=2");
    setState("opponent", "Силач; result=lose; loss=150");
    setState("opponent", "Бедняк; result=win; loot=7");
    const struct {
        const char *name;
        const char *winner;
        bool won;
        const char *moneyText;
        int money;
        const char *experience;
        const char *ore;
        long long moneyAfter;
    } cases[] = {
        { "won with money, experience and ore", "Практик", true, "1,234", 1234, "17", "2", 2234 },
        { "lost", "Силач", false, "-150", -150, "17", "0", 2084 },
        { "won without ore", "Практик", true, "7", 7, "17", "0", 2091 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The fight before started a rest, and the search form is missing while it runs.
        setState("cooldown.rest", "0");
        search(0);
        actions.ClickOnDiv(QStringLiteral("Attack")); // the button "alleyAttack(this)"
        ASSERT_TRUE(has("Результат боя №")) << text();
        // The player's nick is passed in so that the reader can tell a win from a defeat. The
        // amount is read both as the page's text, "1,234", and as a number, 1234.
        const quor::FightResult result
            = quor::FightResult::read(driver.PageText(), QStringLiteral("Практик"));
        EXPECT_EQ(result.Winner.toStdString(), c.winner);
        EXPECT_EQ(result.Won, c.won);
        EXPECT_EQ(result.MoneyText.toStdString(), c.moneyText);
        EXPECT_EQ(result.Money, c.money);
        EXPECT_EQ(result.ExperienceText.toStdString(), c.experience);
        EXPECT_EQ(result.OreText.toStdString(), c.ore);
        // The page has to define this function, because the script is run by name.
        EXPECT_TRUE(driver.execScript(QStringLiteral("fightForward()")));
        // Checked on the server's side, so the page's text and the real money have to agree.
        EXPECT_EQ(player().money, c.moneyAfter);
        toAlleys();
        // The "]" before the name is the end of the countdown in the title, which is there only
        // during a rest.
        EXPECT_TRUE(has("] Закоулки</TITLE>")) << "the rest runs\n" << text();
    }
}

TEST_F(AlleyPages, TheCaptchaComesInsteadOfAFight)
{
    // With one captcha set, the attack is answered by the patrol's page, and no result of a fight
    // may appear.
    setState("captcha", "1");
    search(0);
    actions.ClickOnDiv(QStringLiteral("Attack"));
    EXPECT_TRUE(has("Проезжающий мимо патруль заинтересовался Вами")) << text();
    EXPECT_FALSE(has("Результат боя №"));
}

} // namespace
} // namespace quor::practice::test
