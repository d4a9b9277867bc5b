// Healing drinks and pet food: when they are bought, drunk and given, by the thresholds.
#include "healing/Healing.h"
#include "CareTestSupport.h"

namespace quor::test {
namespace {

// These have to match the bot's history lines letter for letter. postedOf() keeps exact matches
// only, so after a changed wording the tests would see an action as not done.
const QString Drink1 = QStringLiteral("Выпиваем микстуру");
const QString Drink2 = QStringLiteral("Выпиваем сироп");
const QString Buy1 = QStringLiteral("Покупаем микстуру");
const QString Buy2 = QStringLiteral("Покупаем сироп");
const QString Feed100 = QStringLiteral("Даем корм +100%");
const QString Feed50 = QStringLiteral("Даем корм +50%");
const QString BuyFood50 = QStringLiteral("Покупаем корм +50%");
const QString BuyFood100 = QStringLiteral("Покупаем корм +100%");

// Sets up a character who owns both drinks, with fake buttons that lead back to the character
// page. Buying and feeding are off, so a test switches on only what it examines.
class HealingTest : public CareTest {
protected:
    HealingTest()
    {
        Settings &s = h.settings;
        s.DrinkHPBottle1 = true;
        // The mixture is due below 50 % health and the syrup below 80 %. The two gaps let the
        // tests tell which drink was chosen.
        s.DrinkHPBottle1IfPercent = 50;
        s.DrinkHPBottle2 = true;
        s.DrinkHPBottle2IfPercent = 80;
        s.BuyHPBottles = false;
        s.UseForage1 = false;
        s.PercentForage1 = 50;
        s.UseForage2 = false;
        s.PercentForage2 = 80;
        s.BuyForage = false;
        owned.mixture = owned.syrup = true;
        // A drink's button leads to the character page with the health it leaves.
        onClick(QStringLiteral("useItem('mikstura')"), QStringLiteral("http://game.test/drink/1/"),
            [this](const FakeSite::Request &) {
                // The health changes when the button is clicked, not before. The step therefore
                // sees the new value only if it reads the page again after the mixture.
                values.hp = hpAfterMixture;
                return FakeSite::Page { characterPage() };
            });
        // The syrup leaves the health as it was, since no further drink depends on it.
        onClick(QStringLiteral("useItem('sirop')"), QStringLiteral("http://game.test/drink/2/"),
            [this](const FakeSite::Request &) { return FakeSite::Page { characterPage() }; });
    }
    Healing &healing() { return h.bot().healing(); }

    int hpAfterMixture = 1000;
};

// Both limits are exclusive: exactly 50 % needs no mixture and exactly 80 % no syrup. From 300 of
// 1000 the mixture leads to 800, which is 80 %, so the syrup is no longer needed; had it led to
// 700, the syrup would follow.
TEST_F(HealingTest, DrinksBelowTheirPercentagesMixtureFirst)
{
    struct Case {
        const char *name;
        int hp; // of 1000
        int hpAfterMixture;
        bool mixture;
        bool syrup;
        QStringList drinks;
    };
    const Case cases[] = {
        { "49.9 % under 50: both", 499, 700, true, true, { Drink1, Drink2 } },
        { "exactly 50 %: only the syrup", 500, 700, true, true, { Drink2 } },
        { "the syrup tests the health after the mixture", 300, 800, true, true, { Drink1 } },
        { "79.9 %: the syrup", 799, 0, true, true, { Drink2 } },
        { "80 %: nothing", 800, 0, true, true, {} },
        { "no mixture owned: the syrup alone", 100, 0, false, true, { Drink2 } },
        { "nothing owned: nothing drunk", 100, 0, false, false, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        values.hp = c.hp;
        hpAfterMixture = c.hpAfterMixture;
        owned.mixture = c.mixture;
        owned.syrup = c.syrup;
        // Has to come after the values are set, because it builds the page from them. It also
        // clears the recorded requests, so the checks below see only the clicks of this case.
        showCharacter();
        EXPECT_EQ(healing().healingStep(), StepResult::GoOn);
        EXPECT_EQ(postedOf({ Drink1, Drink2 }), c.drinks);
        EXPECT_EQ(
            requested(QStringLiteral("http://game.test/drink/1/")), c.drinks.contains(Drink1));
        EXPECT_EQ(
            requested(QStringLiteral("http://game.test/drink/2/")), c.drinks.contains(Drink2));
    }
}

TEST_F(HealingTest, DrinksSwitchedOffAreNotDrunk)
{
    h.settings.DrinkHPBottle1 = false;
    h.settings.DrinkHPBottle2 = false;
    // 1 % is below both limits and both drinks are owned, so only the switches can prevent the
    // drinking.
    values.hp = 10;
    showCharacter();
    EXPECT_EQ(healing().healingStep(), StepResult::GoOn);
    EXPECT_TRUE(postedOf({ Drink1, Drink2 }).isEmpty());
}

// The syrup costs 50 and the mixture 100, and the syrup is bought first. From 120 coins 70 remain,
// too little for the mixture; from 150 exactly 100 remain, which is enough.
TEST_F(HealingTest, BuysMissingDrinksSyrupFirstWhileTheMoneyLasts)
{
    struct Case {
        const char *name;
        int gold;
        bool mixtureOwned;
        bool syrupOwned;
        QStringList bought;
        // One purchase is enough to end the pass with NextPass. When nothing is bought, the step
        // returns GoOn and the pass continues.
        StepResult result;
    };
    const Case cases[] = {
        { "120: the syrup, then 70 left", 120, false, false, { Buy2 }, StepResult::NextPass },
        { "150: both", 150, false, false, { Buy2, Buy1 }, StepResult::NextPass },
        { "100, syrup owned: the mixture", 100, false, true, { Buy1 }, StepResult::NextPass },
        { "99, syrup owned: nothing", 99, false, true, {}, StepResult::GoOn },
        { "50, mixture owned: the syrup", 50, true, false, { Buy2 }, StepResult::NextPass },
        { "49: nothing", 49, false, false, {}, StepResult::GoOn },
    };
    h.settings.BuyHPBottles = true;
    // The kiosk page shows no money when it is opened, so the first purchase has to be decided by
    // the money on the character page.
    h.site.page(CarePages::Kiosk, CarePages::kiosk(0));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        values.gold = c.gold;
        // Full health keeps the drinks out of this test, including those that the character
        // already owns.
        values.hp = 1000;
        owned.mixture = c.mixtureOwned;
        owned.syrup = c.syrupOwned;
        // Registered again for every case, so that the page after the syrup shows this case's
        // money less 50. The decision about the mixture depends on that remainder.
        onClick(QStringLiteral("shop.buy(83)"), QStringLiteral("http://game.test/buy/83/"),
            [&c](const FakeSite::Request &) {
                return FakeSite::Page { CarePages::kiosk(c.gold - 50) };
            });
        onClick(QStringLiteral("shop.buy(51)"), QStringLiteral("http://game.test/buy/51/"),
            [](const FakeSite::Request &) { return FakeSite::Page { CarePages::kiosk(0) }; });
        showCharacter();
        EXPECT_EQ(healing().healingStep(), c.result);
        EXPECT_EQ(postedOf({ Buy1, Buy2 }), c.bought);
        // Without a purchase to make, the kiosk is not even visited.
        EXPECT_EQ(requested(CarePages::Kiosk), !c.bought.isEmpty());
        EXPECT_EQ(requested(QStringLiteral("http://game.test/buy/83/")), c.bought.contains(Buy2));
        EXPECT_EQ(requested(QStringLiteral("http://game.test/buy/51/")), c.bought.contains(Buy1));
    }
}

TEST_F(HealingTest, APurchaseEndsThePassBeforeAnyDrink)
{
    h.settings.BuyHPBottles = true;
    owned.mixture = false;
    // At 10 % health the syrup, which is owned, would be drunk at once. The purchase of the
    // mixture comes first and ends the pass, so drinking is left to a later one.
    values.hp = 100;
    values.gold = 5000;
    h.site.page(CarePages::Kiosk, CarePages::kiosk(5000));
    showCharacter();
    EXPECT_EQ(healing().healingStep(), StepResult::NextPass);
    EXPECT_TRUE(postedOf({ Drink1, Drink2 }).isEmpty());
}

TEST_F(HealingTest, StopAfterTheShopLinkEndsTheRunWithoutBuying)
{
    h.settings.BuyHPBottles = true;
    owned = {};
    values.gold = 5000;
    // The stop arrives while the kiosk page is loading, after the decision to buy. The step has to
    // check for it again before it posts or clicks anything, although the money would be enough
    // for both drinks.
    h.site.handle(CarePages::Kiosk, [this](const FakeSite::Request &) {
        h.cycle().Stop();
        return FakeSite::Page { CarePages::kiosk(5000) };
    });
    showCharacter();
    EXPECT_EQ(healing().healingStep(), StepResult::EndOfRun);
    EXPECT_TRUE(postedOf({ Buy1, Buy2 }).isEmpty());
}

// Feeding takes two clicks: the food's button opens a dialog, and only its confirmation gives the
// food. `given` is filled by the second click, so a dialog left open does not count as a feeding.
class PetFoodTest : public HealingTest {
protected:
    PetFoodTest()
    {
        // Without drinks in the bag, no drink can mix with the feeding.
        owned.mixture = owned.syrup = false;
        owned.food50 = owned.food100 = true;
        owned.petHp = std::pair { 30, 100 };
        h.settings.UseForage1 = true;
        h.settings.UseForage2 = true;
        // The handlers are called long after this loop has ended, so each one keeps its own copy
        // of the identifier.
        for (const QString &id : { owned.food50Id, owned.food100Id }) {
            onClick(QStringLiteral("petFoodConfirm(") + id, CarePages::Feed + id + u'/',
                [this, id](const FakeSite::Request &) {
                    return FakeSite::Page { characterPage() + CarePages::feedDialog(id) };
                });
            // The confirmation is found by the food's identifier too, so clicking it in the dialog
            // of the other food would not match.
            onClick(QStringLiteral("callbacks[1](this, {\"food\":") + id + u'}',
                CarePages::Feed + id + QStringLiteral("/yes/"),
                [this, id](const FakeSite::Request &) {
                    given << id;
                    return FakeSite::Page { characterPage() };
                });
        }
    }

    QStringList given; // the foods' identifiers, as confirmed
};

// The +100% food is due below 50 % and the +50% food below 80 %, both exclusive. The fake pet
// stays at 30 % after the first food, so the second is still due and both are given, the fuller
// one first.
TEST_F(PetFoodTest, FeedsBelowTheThresholdsTheFullFoodFirst)
{
    struct Case {
        const char *name;
        std::optional<std::pair<int, int>> pet;
        QStringList given;
    };
    const Case cases[] = {
        { "30 %: both, +100% first", std::pair { 30, 100 }, { "7002", "7001" } },
        { "exactly 50 %: only +50%", std::pair { 50, 100 }, { "7001" } },
        { "79 %: +50%", std::pair { 79, 100 }, { "7001" } },
        { "80 %: none", std::pair { 80, 100 }, {} },
        { "no pet shown: none", std::nullopt, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        given.clear();
        h.op.history.clear();
        owned.petHp = c.pet;
        showCharacter();
        EXPECT_EQ(healing().petStep(), StepResult::GoOn);
        EXPECT_EQ(given, c.given);
        QStringList messages;
        // The expected messages are built from the order of feeding, so a message posted for the
        // wrong food or in the wrong order fails as well.
        for (const QString &id : c.given)
            messages << (id == owned.food100Id ? Feed100 : Feed50);
        EXPECT_EQ(postedOf({ Feed100, Feed50 }), messages);
    }
}

TEST_F(PetFoodTest, TheFoodsIdentifierComesFromItsButtonsCall)
{
    // Longer than the usual four digits and unlike the other food's number, so the identifier must
    // really be read from the call beside the named picture.
    owned.food100Id = QStringLiteral("123456");
    EXPECT_EQ(Healing::foodIdentifier(characterPage(), QStringLiteral("petfood2.png")),
        QStringLiteral("123456"));
    EXPECT_EQ(Healing::foodIdentifier(characterPage(), QStringLiteral("petfood1.png")),
        QStringLiteral("7001"));
    h.settings.DeveloperMode = true;
    owned.food100Id = QStringLiteral("7002");
    // Only the +100% food is left, so the developer line can come from its identifier alone.
    owned.food50 = false;
    showCharacter();
    healing().petStep();
    EXPECT_TRUE(posted(QStringLiteral("$ID: 7002")));
}

// The +50% food costs 5 ore and the +100% food 10. They are bought in the opposite order to
// feeding: 15 ore pays for both, while 14 leaves 9 after the first, one too few. A food that is
// not in use is not bought, however much ore there is.
TEST_F(PetFoodTest, BuysMissingFoodsInUseWhileTheOreLasts)
{
    struct Case {
        const char *name;
        bool use100;
        bool use50;
        int ore;
        QStringList bought;
    };
    const Case cases[] = {
        { "only +100% in use, ore 12", true, false, 12, { BuyFood100 } },
        { "both, ore 15: +50% then +100%", true, true, 15, { BuyFood50, BuyFood100 } },
        { "both, ore 14: +50%, then 9 left", true, true, 14, { BuyFood50 } },
        { "+50% at ore 5", false, true, 5, { BuyFood50 } },
        { "+50% at ore 4: nothing", false, true, 4, {} },
        { "+100% at ore 9: nothing", true, false, 9, {} },
        { "neither in use", false, false, 100, {} },
    };
    h.settings.BuyForage = true;
    // With neither food in the bag nothing can be fed, so the result depends on the purchases
    // alone.
    owned.food50 = owned.food100 = false;
    h.site.page(CarePages::PetShop, CarePages::petShop(0));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        h.settings.UseForage1 = c.use100;
        h.settings.UseForage2 = c.use50;
        values.ore = c.ore;
        // The answer shows the ore left after the 5 are paid, and the step decides on the +100%
        // food by it.
        onClick(QStringLiteral("shop.buy(49)"), QStringLiteral("http://game.test/buy/49/"),
            [&c](const FakeSite::Request &) {
                return FakeSite::Page { CarePages::petShop(c.ore - 5) };
            });
        onClick(QStringLiteral("shop.buy(50)"), QStringLiteral("http://game.test/buy/50/"),
            [](const FakeSite::Request &) { return FakeSite::Page { CarePages::petShop(0) }; });
        showCharacter();
        EXPECT_EQ(
            healing().petStep(), c.bought.isEmpty() ? StepResult::GoOn : StepResult::NextPass);
        EXPECT_EQ(postedOf({ BuyFood50, BuyFood100 }), c.bought);
        EXPECT_EQ(
            requested(QStringLiteral("http://game.test/buy/49/")), c.bought.contains(BuyFood50));
        EXPECT_EQ(
            requested(QStringLiteral("http://game.test/buy/50/")), c.bought.contains(BuyFood100));
    }
}

} // namespace
} // namespace quor::test
