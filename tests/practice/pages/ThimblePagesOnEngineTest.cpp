// The thimble man's pages as the bot reads them through the engine's page text, reached
// with its own element actions: the character page's stars, teeth and ticket, the shop's
// two tickets, Моня's corner in the metro, his table, the nine-thimble game's guesses and
// the ore guessed.

#include "PracticePages.h"

#include "thimbles/ThimbleGames.h"

namespace quor::practice::test {
namespace {

class ThimblePages : public PracticePages {
protected:
    void SetUp() override
    {
        PracticePages::SetUp();
        logIn();
    }
    ThimbleState thimbles()
    {
        return game.server.withState([](GameState &state) { return state.thimbles; });
    }
};

TEST_F(ThimblePages, TheCharacterPageShowsStarsTeethAndTheTicketAndTheShopSellsTickets)
{
    setState("stars", "15");
    setState("teeth", "2");
    setState("tickets", "0");
    actions.ClickOnLink(QStringLiteral("pers"));
    Character own = readOwn([](CharacterReader &r) {
        r.GetStars();
        r.GetWhiteTooths();
    });
    EXPECT_EQ(own.Stars, 15) << text();
    EXPECT_EQ(own.WhiteTeeth, 2);
    EXPECT_FALSE(has("item3-2.png"));

    actions.ClickOnLink(QStringLiteral("square"));
    actions.ClickOnLinkHREF(QStringLiteral("/arbat"));
    actions.ClickOnLinkHREF(QStringLiteral("/berezka"));
    actions.ClickOnDataItem(QStringLiteral("448"));
    EXPECT_TRUE(has("Билет к Моне куплен.")) << text();
    actions.ClickOnLink(QStringLiteral("square"));
    actions.ClickOnLinkHREF(QStringLiteral("/arbat"));
    actions.ClickOnLinkHREF(QStringLiteral("/berezka"));
    actions.ClickOnDiv(QStringLiteral(" 446, '/shop/section"));
    EXPECT_TRUE(has("Билет к Моне куплен.")) << text();
    EXPECT_EQ(thimbles().tickets, 2);

    actions.ClickOnLink(QStringLiteral("pers"));
    own = readOwn([](CharacterReader &r) {
        r.GetStars();
        r.GetWhiteTooths();
    });
    EXPECT_EQ(own.Stars, 14);
    EXPECT_EQ(own.WhiteTeeth, 1);
    EXPECT_TRUE(has("item3-2.png"));
}

TEST_F(ThimblePages, MonyasCornerTableAndNineThimblesWithTheOreGuessed)
{
    setState("money", "2000");
    setState("meetingsleft", "2");
    setState("thimblehits", "9");
    setState("thimbleore", "3");
    actions.ClickOnLink(QStringLiteral("square"));
    actions.ClickOnLinkHREF(QStringLiteral("metro/"));
    EXPECT_TRUE(has("Встреч с Моней на сегодня: 2")) << text();
    actions.ClickOnLinkHREF(QStringLiteral("e/start/"));
    EXPECT_TRUE(has("<TITLE>Наперсточник Моня Шац")) << text();
    actions.ClickOnLinkHREF(QStringLiteral("e/play/9"));
    EXPECT_TRUE(has("Осталось попыток: <SPAN id=naperstki-left>3")) << text();
    for (int n : { 4, 0, 8 })
        actions.ClickOnDiv(QStringLiteral("guess/' + %1").arg(n));
    EXPECT_TRUE(has("Осталось попыток: <SPAN id=naperstki-left>0")) << text();
    EXPECT_EQ(ThimbleGames::OreGuessed(driver.PageText()), 9) << text();
    EXPECT_EQ(readOwn([](CharacterReader &r) { r.GetGold(); }).Gold, 500);

    // Seated at the table, the character page is his page until the bot leaves.
    actions.ClickOnLink(QStringLiteral("pers"));
    EXPECT_TRUE(has("<TITLE>Наперсточник Моня Шац")) << text();
    actions.ClickOnLinkHREF(QStringLiteral("e/leave"));
    EXPECT_TRUE(has("Встреч с Моней на сегодня: 1")) << text();
    actions.ClickOnLink(QStringLiteral("pers"));
    EXPECT_FALSE(has("Наперсточник Моня Шац"));
}

} // namespace
} // namespace quor::practice::test
