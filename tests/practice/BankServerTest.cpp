// The bank and the factory as the server plays them, below the pages: the certificate in
// the shop for stars or teeth, the bank's ore for coins only with it, the workshop's batch
// that takes coins and ore and yields petriki after its time, and the ways there.

#include "PracticeTestSupport.h"

namespace quor::practice::test {
namespace {

// Each test starts logged in, sets the purse and the goods, and posts the forms of the shop, the
// bank and the workshop directly, also when the page itself offers no such form. An outcome is
// judged by the notice in the answer and by the values read back, because a refusal must leave
// coins, ore, stars and teeth as they were. The certificate joins the shop to the bank: without it
// the bank shows no form and refuses the post.
class BankServerTest : public PracticeTest {
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        m_browser->logIn();
    }
};

TEST_F(BankServerTest, TheSquareAndTheArbatLeadToTheFactoryTheBankAndTheCertificate)
{
    EXPECT_TRUE(contains(m_browser->get("/square/").body, "<a href=\"/factory/\">Завод</a>"));
    EXPECT_TRUE(contains(m_browser->get("/arbat/").body, "<a href=\"/bank/\">Банк</a>"));
    const std::string shop = m_browser->get("/berezka/").body;
    EXPECT_TRUE(contains(shop, "data-item=\"447\""));
    EXPECT_TRUE(contains(shop, "data-item=\"449\""));
    EXPECT_TRUE(contains(shop, "data-item=\"448\"")) << "the tickets stay";
}

TEST_F(BankServerTest, TheCertificateCostsStarsOrTeethAndIsBoughtOnce)
{
    set("stars=3&teeth=5&certificateprice=4&certificate=0");
    EXPECT_FALSE(contains(m_browser->get("/player/").body, "item3-1.png"));
    // One price of 4 holds for both ways to pay: 3 stars are too few for item 447, while item 449
    // takes 4 of the 5 teeth and leaves 1.
    EXPECT_TRUE(contains(
        m_browser->post("/berezka/buy/", { { "item", "447" } }).body, "Не хватает звезд."));
    EXPECT_TRUE(contains(
        m_browser->post("/berezka/buy/", { { "item", "449" } }).body, "Сертификат банка куплен."));
    EXPECT_EQ(value("teeth"), "1");
    EXPECT_EQ(value("certificate"), "1");
    set("stars=9");
    // With 9 stars the price of 4 could be paid, so the refusal can only come from the certificate
    // already owned, and no star may be taken.
    EXPECT_TRUE(contains(m_browser->post("/berezka/buy/", { { "item", "447" } }).body,
        "Сертификат банка у вас уже есть."));
    EXPECT_EQ(value("stars"), "9");
    EXPECT_TRUE(contains(m_browser->get("/player/").body, "item3-1.png"));
}

TEST_F(BankServerTest, TheBankSellsOreOnlyWithTheCertificateAndForTheMoneyThereIs)
{
    set("money=5001&ore=10&certificate=0");
    const std::string closed = m_browser->get("/bank/").body;
    EXPECT_FALSE(contains(closed, "action=\"/bank/buy-ore/\""));
    // The missing form is not enough: the post itself must be refused as well, since a client can
    // send it without the page.
    EXPECT_TRUE(contains(m_browser->post("/bank/buy-ore/", { { "ore", "1" } }).body,
        "Руду продаем только владельцам сертификата."));

    set("certificate=1");
    const std::string open = m_browser->get("/bank/").body;
    EXPECT_TRUE(contains(open, "action=\"/bank/buy-ore/\""));
    EXPECT_TRUE(contains(open, "name=\"ore\""));
    EXPECT_TRUE(contains(open, "function bankUpdateRudaMoneySum("));
    // Amounts are text so that an empty field and a negative number go out just as a form would
    // send them.
    struct Case {
        const char *amount;
        const char *notice;
        const char *money, *ore;
    };
    // The cases run on one shared state, so their order matters. The refusals come first and must
    // each leave 5001 coins and 10 ore. The purchase comes last: at 750 coins a piece, 6 ore cost
    // 4500, which leaves 501 coins and 16 ore.
    const Case cases[] = {
        { "7", "Не хватает денег.", "5001", "10" }, // 5250
        { "-6", "Укажите количество руды.", "5001", "10" },
        { "0", "Укажите количество руды.", "5001", "10" },
        { "", "Укажите количество руды.", "5001", "10" },
        { "6", "Куплено руды: 6", "501", "16" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_TRUE(
            contains(m_browser->post("/bank/buy-ore/", { { "ore", c.amount } }).body, c.notice));
        EXPECT_EQ(value("money"), c.money);
        EXPECT_EQ(value("ore"), c.ore);
    }
}

TEST_F(BankServerTest, TheWorkshopTakesCoinsAndOreAndYieldsPetrikiAfterItsTime)
{
    set("money=800&ore=7&petriki=0&petrikitime=3600");
    const std::string idle = m_browser->get("/factory/").body;
    EXPECT_TRUE(contains(idle, "<button type=\"submit\">Начать переработку — <span"));
    EXPECT_TRUE(contains(idle, "action=\"/factory/start-petriks/\""));

    const std::string started = m_browser->post("/factory/start-petriks/", {}).body;
    EXPECT_TRUE(contains(started, "Переработка руды началась."));
    EXPECT_FALSE(contains(started, "Начать переработку"));
    // A batch takes 500 coins and 5 ore, so 800 becomes 300 and 7 becomes 2.
    EXPECT_EQ(value("money"), "300");
    EXPECT_EQ(value("ore"), "2");
    EXPECT_EQ(value("processingleft"), "3600");
    // By now coins and ore are also too few for another batch, yet the notice names the running
    // one: that check comes before the price.
    EXPECT_TRUE(
        contains(m_browser->post("/factory/start-petriks/", {}).body, "Переработка уже идет."));

    set("advance=3600");
    // Moving the clock by exactly the batch's length completes it, and the yield shows on the
    // character page before the factory is opened again.
    EXPECT_TRUE(contains(m_browser->get("/player/").body, "Нано-петрики: 10"));
    EXPECT_EQ(value("processingleft"), "0");
    EXPECT_TRUE(contains(m_browser->get("/factory/").body, "Начать переработку — "));
    // With the workshop idle again the shortage comes to light. Both coins (300 of 500) and ore (2
    // of 5) are short, and the notice names the coins.
    EXPECT_TRUE(contains(m_browser->post("/factory/start-petriks/", {}).body, "Не хватает денег."));
    EXPECT_EQ(value("ore"), "2");
}

} // namespace
} // namespace quor::practice::test
