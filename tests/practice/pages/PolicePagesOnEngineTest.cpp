// The square, the police with the fine and the connections, and the jail, as the bot
// reads them through the engine's page text, reached with its own element actions.

#include "PracticePages.h"

namespace quor::practice::test {
namespace {

class PolicePages : public PracticePages {
protected:
    void SetUp() override
    {
        PracticePages::SetUp();
        logIn();
    }
    // The bot's way to the police: the alleys, the square, the police's link.
    void toPolice()
    {
        actions.ClickOnLink(QStringLiteral("alley"));
        actions.ClickOnLink(QStringLiteral("square"));
        actions.ClickOnLinkHREF(QStringLiteral("/police"));
    }
};

TEST_F(PolicePages, FromTheAlleysOverTheSquareToThePoliceAndTheFine)
{
    setState("wanted", "3");
    setState("level", "6");
    setState("money", "300");
    toPolice();
    EXPECT_TRUE(has("<TITLE>Милиция</TITLE>")) << text();
    EXPECT_TRUE(has("onclick=\"policeFine(this)\""));
    EXPECT_TRUE(has("Штраф: 300 монет."));
    EXPECT_FALSE(has("Связи налажены до"));
    EXPECT_EQ(readOwn([](CharacterReader &r) { r.GetGold(); }).Gold, 300);

    // The fine is level × 50; money exactly that pays it, and the wanted level is cleared.
    actions.ClickOnDiv(QStringLiteral("Fine"));
    EXPECT_TRUE(has("Штраф уплачен")) << text();
    EXPECT_FALSE(has("policeFine")) << "nothing left to pay";
    EXPECT_EQ(player().money, 0);
    EXPECT_EQ(player().wanted, -1);
    actions.ClickOnLink(QStringLiteral("alley"));
    const Character after = readOwn([](CharacterReader &r) {
        r.GetGold();
        r.GetRozick();
    });
    EXPECT_EQ(after.Gold, 0);
    EXPECT_EQ(after.Wanted, -1) << text();

    setState("wanted", "2");
    setState("money", "299");
    toPolice();
    actions.ClickOnDiv(QStringLiteral("Fine"));
    EXPECT_TRUE(has("Не хватает денег на штраф.")) << text();
    EXPECT_EQ(player().wanted, 2);
    EXPECT_EQ(player().money, 299);
}

TEST_F(PolicePages, ConnectionsShowInsteadOfTheFine)
{
    setState("wanted", "4");
    setState("connections", "1");
    toPolice();
    EXPECT_TRUE(has("Связи налажены до ")) << text();
    EXPECT_FALSE(has("policeFine"));
}

TEST_F(PolicePages, JailShowsThePoliceWithItsCountdownUntilItEnds)
{
    setState("speed", "0.001"); // the countdown stands still while the page is read
    setState("jail", "90");
    actions.ClickOnLink(QStringLiteral("pers")); // as every pass does
    EXPECT_TRUE(has("<TITLE>[00:01:30] Милиция</TITLE>")) << text();
    EXPECT_TRUE(has("] Милиция</TITLE>"));
    EXPECT_TRUE(has("<SCRIPT src=\"/js/street.js\" data-speed=\"0.001\">"));
    EXPECT_FALSE(has("policeFine")) << "no fine from the cell";

    // The title's countdown runs to zero at the game's speed, where the bot sees it.
    setState("speed", "4");
    setState("jail", "2");
    actions.ClickOnLink(QStringLiteral("pers"));
    EXPECT_TRUE(waitFor("<TITLE>[00:00:00] Милиция</TITLE>", 10)) << text();

    setState("advance", "3");
    actions.ClickOnLink(QStringLiteral("pers"));
    EXPECT_FALSE(has("Милиция</TITLE>")) << "free: the character page again\n" << text();
    EXPECT_TRUE(has("<TITLE>Персонаж</TITLE>"));
    driver.GoToUrl(game.url("/police/"));
    EXPECT_TRUE(has("<TITLE>Милиция</TITLE>")) << text();
}

TEST_F(PolicePages, AFightAtTheTopOfTheBarShowsItsResultThenTheJail)
{
    setState("wanted", "5");
    setState("opponent", "Кто-то; result=win; loot=10");
    setState("jailtime", "600");
    actions.ClickOnLink(QStringLiteral("alley"));
    actions.SelectOptionIndex(QStringLiteral("type"), 0);
    actions.ClickOnDiv(QStringLiteral("Поиск..."));
    actions.ClickOnDiv(QStringLiteral("Attack"));
    EXPECT_TRUE(has("Результат боя №")) << text();
    actions.ClickOnLink(QStringLiteral("alley"));
    EXPECT_TRUE(has("<TITLE>[00:10:00] Милиция</TITLE>")) << text();
    EXPECT_EQ(player().wanted, 0);
}

TEST_F(PolicePages, RecoveredHealthShowsOnTheCharacterPage)
{
    setState("speed", "0.0001");
    setState("hp", "1000");
    setState("maxhp", "1000");
    setState("hp", "100");
    setState("hpregen", "60");
    setState("advance", "600");
    actions.ClickOnLink(QStringLiteral("pers"));
    EXPECT_EQ(readOwn([](CharacterReader &r) { r.GetHP(); }).CurrentHP, 700) << text();
}

} // namespace
} // namespace quor::practice::test
