// The metro and its shop as the bot reads them through the engine's page text, reached
// with its own element actions: the gear bought, the search counted down by the page's
// script, the chance, the dig's amount, a rat hidden-welcome marker in both attribute
// orders, the breakdown and the rat hunt's titles.

#include "PracticePages.h"

#include "metro/MetroPage.h"

namespace quor::practice::test {
namespace {

class MetroPages : public PracticePages {
protected:
    void SetUp() override
    {
        PracticePages::SetUp();
        logIn();
        // Searches of 60 game seconds at 30 times the speed: 2 s.
        for (const auto &[key, value] :
            { std::pair { "speed", "30" }, std::pair { "metro.search", "60" },
                std::pair { "metro.ratsearch", "60" }, std::pair { "metro.rat", "0" },
                std::pair { "metro.break", "0" }, std::pair { "metro.chance", "100" },
                std::pair { "metro.ore", "2" }, std::pair { "metro.pick", "1" } })
            setState(key, value);
    }
    void toMetro()
    {
        actions.ClickOnLink(QStringLiteral("square"));
        actions.ClickOnLinkHREF(QStringLiteral("metro/"));
    }
    const QString &page() const { return driver.PageText(); }
};

TEST_F(MetroPages, TheShopSellsThePickAndTheCharacterPageListsIt)
{
    setState("metro.pick", "0");
    setState("money", "1600");
    actions.ClickOnLink(QStringLiteral("square"));
    actions.ClickOnLinkHREF(QStringLiteral("shop"));
    actions.ClickOnLinkHREF(QStringLiteral("other"));
    actions.ClickOnDataItem(QStringLiteral("70"));
    EXPECT_TRUE(has("Куплено: Кирка.")) << text();
    EXPECT_EQ(readOwn([](CharacterReader &r) { r.GetGold(); }).Gold, 100);
    actions.ClickOnLink(QStringLiteral("pers"));
    EXPECT_TRUE(has("Кирка</H2>")) << text();
    EXPECT_FALSE(has("Шахтерская каска</H2>"));
}

TEST_F(MetroPages, ASearchEndsWithTheChanceThenTheDigFindsOre)
{
    toMetro();
    EXPECT_TRUE(has("<TITLE>Метро</TITLE>")) << text();
    actions.ClickOnDiv(QStringLiteral("Work"));
    EXPECT_TRUE(has("] Метро</TITLE>")) << text();
    EXPECT_TRUE(has("<B id=ore_chance></B>")) << text();
    EXPECT_FALSE(MetroPage::oreSearchOver(page()));
    ASSERT_TRUE(waitFor("id=metrodig class=value timer=\"-1\"", 10)) << text();
    EXPECT_TRUE(has("<TITLE>[00:00:00] Метро</TITLE>")) << text();
    EXPECT_TRUE(MetroPage::oreSearchOver(page()));
    EXPECT_EQ(MetroPage::oreChance(page()).value, 100) << text();
    EXPECT_FALSE(MetroPage::ratShown(page()));

    actions.ClickOnDiv(QStringLiteral("Dig"));
    EXPECT_TRUE(has("success>Раскопка была успешной,")) << text();
    EXPECT_EQ(MetroPage::dugAmount(page()).value, 2) << text();
    // A search left in this descent: the search's title, not the plain one.
    EXPECT_TRUE(has("<TITLE>[00:00:00] Метро</TITLE>")) << text();
}

TEST_F(MetroPages, ARatShowsByEitherStyleMarker)
{
    setState("metro.rat", "100");
    setState("metro.ratlevel", "6");
    toMetro();
    actions.ClickOnDiv(QStringLiteral("Work"));
    // The script hides the welcome: the style after the id.
    ASSERT_TRUE(waitFor("id=welcome-no-rat style=\"DISPLAY: none\"", 10)) << text();
    EXPECT_TRUE(has("<TITLE>[00:00:00] Метро</TITLE>")) << text();
    EXPECT_TRUE(MetroPage::ratShown(page()));
    EXPECT_EQ(MetroPage::ratLevel(page()).value, 6) << text();
    // The page as the server writes it: the style before the id.
    game.game->navigate(game.url("/metro/"));
    driver.GetHTMLCode();
    EXPECT_TRUE(has("\"DISPLAY: none\" id=welcome-no-rat")) << text();
    EXPECT_TRUE(MetroPage::ratShown(page()));
    actions.ClickOnDiv(QStringLiteral("metroLeave2"));
    EXPECT_FALSE(MetroPage::ratShown(page())) << text();
}

TEST_F(MetroPages, EverythingBreaksAndTheWayOutIsALink)
{
    setState("metro.break", "100");
    toMetro();
    actions.ClickOnDiv(QStringLiteral("Work"));
    ASSERT_TRUE(waitFor("Все сломалось!</H1>", 10)) << text();
    EXPECT_FALSE(MetroPage::oreSearchOver(page())) << text();
    actions.ClickOnLink(QStringLiteral("Улизнуть, пока не заметили"));
    EXPECT_TRUE(has("<TITLE>Метро</TITLE>")) << text();
}

TEST_F(MetroPages, TheRatHuntEndsOnItsTitleAndSaysWhenNothingWasFound)
{
    setState("metro.ratfound", "0");
    toMetro();
    actions.ClickOnDiv(QStringLiteral("metroSearchRat"));
    EXPECT_TRUE(has("<SPAN id=ratlevel></SPAN>")) << text();
    ASSERT_TRUE(waitFor("<HEAD><TITLE>[00:00:00] Метро</TITLE>", 10)) << text();
    EXPECT_TRUE(has(">Вы долго бродили по темным коридорам, но так и не см")) << text();
    EXPECT_FALSE(has("<SPAN id=ratlevel></SPAN>"));
}

} // namespace
} // namespace quor::practice::test
