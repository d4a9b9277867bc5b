// The hunting club's pages as the bot reads them through the engine's page text: the
// club's orders and the way to its list, the victims' rows page by page, and a victim
// looked up and attacked in the hidden second browser with the same session, whose
// fight page then opens in the main browser, and the patrol's captcha that such an
// attack meets as one in the alleys does.

#include "PracticePages.h"
#include "fights/FightOutcome.h"
#include "fights/OpponentProfile.h"
#include "huntclub/VictimList.h"

namespace quor::practice::test {
namespace {

// Checks the hunting club's pages through the bot's own link clicks, parsers and page text, and
// then the server's state after an attack. Two browsers take part: the main one walks the club and
// its victim list, while the hidden second one, driven by the calls ending in 5 and read through
// PageText2, searches for a victim by name and attacks. Both work in the session that SetUp logs
// in, so a fight made in the second browser can be opened in the main one.
class HuntClubPages : public PracticePages {
protected:
    void SetUp() override
    {
        PracticePages::SetUp();
        logIn();
    }
    // Each click needs the page the one before it opened. The walk loads the club anew, so state
    // set before the call shows on the page.
    void toClub()
    {
        actions.ClickOnLink(QStringLiteral("alley"));
        actions.ClickOnLinkHREF(QStringLiteral("arbat"));
        actions.ClickOnLinkHREF(QStringLiteral("huntclub"));
    }
    std::string text2() const { return driver.PageText2().toStdString(); }
};

TEST_F(HuntClubPages, TheClubShowsItsOrdersAndTheWayToItsList)
{
    setState("huntorders", "2");
    toClub();
    EXPECT_TRUE(has("Можно выполнить заказов: 2")) << text();
    EXPECT_TRUE(has(">Весь список жертв</DIV>")) << text();

    // The page already open keeps its old text, so the club is walked to again after these
    // changes.
    setState("huntorders", "0");
    setState("huntlist", "0");
    toClub();
    EXPECT_TRUE(has("Можно выполнить заказов: 0")) << text();
    EXPECT_FALSE(has(">Весь список жертв</DIV>"));
}

TEST_F(HuntClubPages, TheVictimsReadAsTheBotReadsThemPageByPage)
{
    // Describes the opponent in full; the victim added below by the same bare nick is expected to
    // show this level and clan.
    setState("opponent", "Громила; level=9; clan=Ночные волки; stats=21,22,23,24,25,26,27");
    setState("huntperpage", "2");
    // Repeating the victim key adds a row each time instead of replacing the last one. Three
    // victims at two per page make two pages: two rows, then one.
    setState("victim", "Громила");
    setState("victim", "Тень; level=4; hides");
    setState("victim", "Чужой; level=12; clan=Совы");
    toClub();
    actions.ClickOnLinkHREF(QStringLiteral("huntclub/wanted"));
    QStringList blocks = victimBlocks(driver.PageText());
    // Has to stop the test on failure, since blocks[0] and blocks[1] are read next.
    ASSERT_EQ(blocks.size(), 2) << text();
    Victim first = readVictim(blocks[0]);
    EXPECT_EQ(first.Nick, QStringLiteral("Громила"));
    EXPECT_EQ(first.Clan, QStringLiteral("Ночные волки"));
    EXPECT_EQ(first.Level, 9);
    EXPECT_TRUE(first.Attackable);
    const Victim hiding = readVictim(blocks[1]);
    EXPECT_EQ(hiding.Nick, QStringLiteral("Тень"));
    // The row was set up without a clan, which reads as "0", not as an empty string.
    EXPECT_EQ(hiding.Clan, QStringLiteral("0"));
    EXPECT_EQ(hiding.Level, 4);
    // The "hides" flag in the victim's setup is what makes this row one that can't be attacked.
    EXPECT_FALSE(hiding.Attackable);

    ASSERT_TRUE(has("page/2")) << text();
    EXPECT_FALSE(has("page/3"));
    actions.ClickOnLinkHREF(QStringLiteral("page/2"));
    blocks = victimBlocks(driver.PageText());
    ASSERT_FALSE(blocks.isEmpty()) << text();
    const Victim third = readVictim(blocks[0]);
    EXPECT_EQ(third.Nick, QStringLiteral("Чужой"));
    EXPECT_EQ(third.Clan, QStringLiteral("Совы"));
    EXPECT_EQ(third.Level, 12);
}

TEST_F(HuntClubPages, AVictimIsFoundAndAttackedInTheHiddenBrowser)
{
    setState("opponent", "Жертва; level=6; stats=1,2,3,4,5,6,7; result=win; loot=700");
    setState("victim", "Жертва");
    setState("huntorders", "2");

    // The second browser shares the session: the alleys' search form, no login form.
    driver.GoToUrl5(game.url("/alley/"));
    ASSERT_TRUE(driver.PageText2().contains(QStringLiteral("name=nick>"))) << text2();
    actions.WriteInField5(QStringLiteral("nick"), QStringLiteral("Жертва"));
    actions.ClickOnDiv5(QStringLiteral("searchNameForm"));
    ASSERT_TRUE(driver.PageText2().contains(QStringLiteral("Выбор противника</TITLE>"))) << text2();
    OpponentProfile profile;
    ReadCharacteristics(driver.PageText2(), profile);
    // The seven values differ, so a stat read into the wrong place would fail here.
    EXPECT_EQ(profile.Characteristics, (std::array<int, 7> { 1, 2, 3, 4, 5, 6, 7 }));

    actions.ClickOnDiv5(QStringLiteral("alleyAttack("));
    const QString &page2 = driver.PageText2();
    const QString marker = QStringLiteral("<H3>Результат боя №");
    const qsizetype at = page2.indexOf(marker);
    // The position found is the starting point for the link search below, so the test can't go on
    // without it.
    ASSERT_GE(at, 0) << text2();
    EXPECT_TRUE(page2.contains(QStringLiteral("Победитель: <B><B>") + player().nick.c_str()))
        << text2();
    // The first quote after the marker opens the fight link's value, and the next one closes it.
    // With quotes at 30 and 40, mid(31, 9) takes the nine characters between them.
    const qsizetype open = page2.indexOf(u'"', at + marker.size());
    const QString path = page2.mid(open + 1, page2.indexOf(u'"', open + 1) - open - 1);
    EXPECT_TRUE(path.startsWith(QStringLiteral("fight/"))) << path.toStdString();

    // The path has no leading slash, so the base URL supplies it. From here the main browser is
    // read, with PageText instead of PageText2.
    driver.GoToUrl(game.url("/") + path);
    const quor::FightResult result
        = quor::FightResult::read(driver.PageText(), QString::fromStdString(player().nick));
    EXPECT_TRUE(result.Won) << text();
    EXPECT_EQ(result.Money, 700);
    // The order count is read from the server, not from a page: 2 at the start, 1 after the won
    // fight.
    const std::string orders = game.server.withState(
        [](GameState &state) { return std::to_string(state.huntClub.orders); });
    EXPECT_EQ(orders, "1") << "the order was carried out";
}

TEST_F(HuntClubPages, AVictimsAttackInTheHiddenBrowserMeetsTheAlleysCaptcha)
{
    setState("opponent", "Жертва; level=6; result=win");
    setState("victim", "Жертва");
    // A count, not a switch: the attack uses it up, and the last check expects 0.
    setState("captcha", "1");

    driver.GoToUrl5(game.url("/alley/"));
    actions.WriteInField5(QStringLiteral("nick"), QStringLiteral("Жертва"));
    actions.ClickOnDiv5(QStringLiteral("searchNameForm"));
    ASSERT_TRUE(driver.PageText2().contains(QStringLiteral("Выбор противника</TITLE>"))) << text2();
    // The same click as in a normal attack, but the patrol's page comes up in place of a fight
    // result.
    actions.ClickOnDiv5(QStringLiteral("alleyAttack("));
    EXPECT_TRUE(driver.PageText2().contains(
        QStringLiteral("Проезжающий мимо патруль заинтересовался Вами")))
        << text2();
    EXPECT_FALSE(driver.PageText2().contains(QStringLiteral("Результат боя №"))) << text2();
    // Joins captchas left, orders left and fights recorded, so one comparison covers all three.
    // The 3 orders are the game's starting number, as this test doesn't set them.
    const std::string left = game.server.withState([](GameState &state) {
        return std::to_string(state.alley.captchas) + " " + std::to_string(state.huntClub.orders)
            + " " + std::to_string(state.alley.fights.size());
    });
    EXPECT_EQ(left, "0 3 0") << "the captcha used, no fight, no order carried out";
}

} // namespace
} // namespace quor::practice::test
