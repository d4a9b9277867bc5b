// Healing, pet food and training as the server plays them, below the pages: money, ore
// and the goods moving with every purchase, drinking and feeding, the prices that grow,
// the shortfall, the pets' rest and coma on game time.

#include "PracticeTestSupport.h"

namespace quor::practice::test {
namespace {

// Each test starts logged in, sets the money, goods and health it needs, and then takes one step
// at a time, reading the values back after it. Purchases, drinks and lessons are plain addresses,
// while feeding is a posted form. Steps within a test build on each other: what one purchase or
// lesson leaves over decides whether the next one succeeds, so their order and the starting sums
// belong together.
class CareServerTest : public PracticeTest {
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        m_browser->logIn();
    }
    std::string page(const std::string &path) { return m_browser->open(path).body; }
};

TEST_F(CareServerTest, TheCharacterPageShowsTheGoodsOwnedAndThePets)
{
    set("mixtures=0&syrups=1&food50=0&food100=2&pets=2&pethp=40&petmaxhp=120");
    const std::string body = page("/player/");
    // A picture appears only for goods whose count is above zero: mixtures and food50 are 0 and
    // stay hidden, syrups is 1 and food100 is 2.
    EXPECT_FALSE(contains(body, "drugs4.png"));
    EXPECT_TRUE(contains(body, "drugs5.png"));
    EXPECT_TRUE(contains(body, "data-id=\"sirop\""));
    EXPECT_FALSE(contains(body, "petfood1.png"));
    EXPECT_TRUE(contains(body, "petfood2.png"));
    // The search runs on the raw source, where the quotes inside this attribute are written as
    // &#39;. A plain quote here would not match.
    EXPECT_TRUE(contains(body, "petFoodConfirm(7002, &#39;Корм +100%&#39;);"));
    EXPECT_TRUE(
        contains(body, "Друг хозяина</span><br><span class=\"brown\">Жизни: 40/120</span>"));
    EXPECT_TRUE(contains(body, "/petarena/train/1/"));
    EXPECT_TRUE(contains(body, "/petarena/train/2/"));
    EXPECT_FALSE(contains(body, "/petarena/train/3/"));
    EXPECT_TRUE(contains(body, "document.location.href=&#39;/trainer/&#39;;"));
    EXPECT_TRUE(contains(body, ">Киоске</a>"));
    EXPECT_TRUE(contains(body, ">Зоомагазине</a>"));

    set("pets=0");
    // The health set above is still 40, so it is the number of pets alone that hides the line.
    EXPECT_FALSE(contains(page("/player/"), "Жизни: 40"));
}

TEST_F(CareServerTest, PurchasesTakeMoneyOrOreWhileItLasts)
{
    set("money=149&ore=14&mixtures=0&syrups=0&food50=0&food100=0");
    EXPECT_TRUE(contains(page("/shop/kiosk/"), "data-item=\"83\""));
    page("/shop/kiosk/buy/83/");
    // Item 83 costs 50, so 149 leaves 99. That is too little for item 51, whose refusal must leave
    // both the coins and the stock unchanged.
    EXPECT_EQ(value("money"), "99");
    EXPECT_EQ(value("syrups"), "1");
    EXPECT_TRUE(contains(page("/shop/kiosk/buy/51/"), "Не хватает денег."));
    EXPECT_EQ(value("money"), "99");
    EXPECT_EQ(value("mixtures"), "0");

    page("/shop/pets/buy/49/");
    // Item 49 costs 5 ore and 14 becomes 9, which does not cover item 50 in the next step.
    EXPECT_EQ(value("ore"), "9");
    EXPECT_EQ(value("food50"), "1");
    page("/shop/pets/buy/50/");
    EXPECT_EQ(value("ore"), "9");
    EXPECT_EQ(value("food100"), "0");
}

TEST_F(CareServerTest, DrinkingAndFeedingUseTheGoodsOwned)
{
    set("hp=100&maxhp=900&mixtures=1&syrups=1&food50=1&food100=0&pethp=10&petmaxhp=100");
    EXPECT_EQ(m_browser->get("/player/use/sirop/").location, "/player/");
    EXPECT_EQ(value("hp"), "400"); // a third of the maximum
    EXPECT_EQ(value("syrups"), "0");
    m_browser->get("/player/use/mikstura/");
    // The mixture fills the health from 400 up to the maximum, where the syrup added only 300.
    EXPECT_EQ(value("hp"), "900");
    m_browser->get("/player/use/mikstura/"); // none left
    EXPECT_EQ(value("mixtures"), "0");

    m_browser->post("/player/feed/", { { "food", "7002" } }); // none owned
    EXPECT_EQ(value("pethp"), "10");
    m_browser->post("/player/feed/", { { "food", "7001" } });
    // Food 7001 adds half of the pet's maximum: 10 + 50 of 100 gives 60. The earlier try with 7002
    // changed nothing because none was owned.
    EXPECT_EQ(value("pethp"), "60");
    EXPECT_EQ(value("food50"), "0");
}

TEST_F(CareServerTest, TheTrainerRaisesACharacteristicAndItsPrice)
{
    set("money=10000&strength=10");
    std::string trainer = page("/trainer/");
    EXPECT_TRUE(contains(trainer, "<li class=\"stat\" rel=\"strength\">"));
    EXPECT_TRUE(contains(trainer, "<span class=\"tugriki\">350</span>"));
    EXPECT_TRUE(contains(trainer, "rel=\"enabled\" onclick=\"trainStat('strength');\""));
    EXPECT_TRUE(contains(trainer, "<h3>"));
    page("/trainer/train/strength/");
    EXPECT_EQ(value("strength"), "11");
    EXPECT_EQ(value("money"), "9650");
    // The price follows the characteristic's value: 350 at strength 10, 375 at 11.
    EXPECT_TRUE(contains(page("/trainer/"), "<span class=\"tugriki\">375</span>"));

    // Short of money: what is missing, and no enabled button for it.
    set("money=300");
    trainer = page("/trainer/");
    // The page states the gap and not the price: 375 - 300 = 75.
    EXPECT_TRUE(contains(trainer, "<div class=\"c\">Не хватает <span class=\"tugriki\">75</span>"));
    EXPECT_FALSE(contains(trainer, "trainStat('strength')"));
    // The address is opened although the page has no button for it, so the server must check the
    // money itself.
    page("/trainer/train/strength/");
    EXPECT_EQ(value("strength"), "11");
    EXPECT_EQ(value("money"), "300");
}

TEST_F(CareServerTest, APetsTrainingCostsGrowsAndRestsOnGameTime)
{
    set("money=2000&pets=2&petresttime=600");
    std::string arena = page("/petarena/train/2/");
    EXPECT_TRUE(contains(arena, "Дрессировка питомца"));
    EXPECT_TRUE(
        contains(arena, "<b>Преданность</b><span class=\"price\"><span class=\"tugriki\">500"));
    // The spelling "loyality" is the key that the page's script call and the training address
    // share, so it has to stay the same in both.
    EXPECT_TRUE(contains(arena, "petarenaTrain(2, &#39;loyality&#39;, this);"));
    arena = page("/petarena/train/2/loyality/");
    EXPECT_EQ(value("money"), "1500");
    EXPECT_TRUE(contains(arena, "Питомец отдыхает: <span class=\"timer\" timer=\"600\">00:10:00"));
    // The next price, 750 after 500, is shown at once, even while the pet still rests.
    EXPECT_TRUE(
        contains(arena, "<b>Преданность</b><span class=\"price\"><span class=\"tugriki\">750"));
    page("/petarena/train/2/loyality/"); // resting: no training
    EXPECT_EQ(value("money"), "1500");
    set("advance=600");
    EXPECT_FALSE(contains(page("/petarena/train/2/"), "Питомец отдыхает:"));
    // This is another pet and another characteristic, still at the first price of 500: 1500
    // becomes 1000.
    page("/petarena/train/1/mass/");
    EXPECT_EQ(value("money"), "1000");

    set("petcoma=3600");
    arena = page("/petarena/train/1/");
    EXPECT_TRUE(contains(arena,
        "<p class=\"coma\">Он самостоятельно вылечится через: <span class=\"timer\" "
        "timer=\"3600\">"));
    EXPECT_EQ(m_browser->get("/petarena/train/3/").location, "/player/"); // no third pet
}

} // namespace
} // namespace quor::practice::test
