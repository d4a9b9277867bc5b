// Ability training: the trainer's prices, the entry test, the order and the money between
// two trainings, and both sites (the pass and after a fight).
#include "training/Training.h"
#include "../healing/CareTestSupport.h"
#include "FightPages.h"

namespace quor::test {
namespace {

using Abilities = std::array<CarePages::TrainerAbility, 7>;
const QString TrainHealth = QStringLiteral("Тренировка здоровья");
const QString TrainStrength = QStringLiteral("Тренировка силы");
const QString TrainStamina = QStringLiteral("Тренировка выносливости");
const char *const Rels[]
    = { "health", "strength", "dexterity", "resistance", "intuition", "attention", "charism" };

QString trainUrl(int ability)
{
    return QStringLiteral("http://game.test/trainer/train/") + QLatin1String(Rels[ability]) + u'/';
}

// Plays the trainer for the code under test. The handlers capture this and look at abilities and
// values.gold when a request arrives, so a test may change both after construction and the next
// page shows the new state.
class TrainingTest : public CareTest {
protected:
    TrainingTest()
    {
        Settings &s = h.settings;
        s.TrainAbilities = true;
        // The reserve is small here so that the cases can test it to the coin; tests that need
        // another one set it themselves.
        s.GOLDForNotTrain = 5;
        h.site.onclick(QStringLiteral("href='/traine"), CarePages::Trainer);
        h.site.handle(CarePages::Trainer, [this](const FakeSite::Request &) {
            return FakeSite::Page { CarePages::trainer(abilities, values.gold) };
        });
        // Each ability's button trains it: the money goes down by its price.
        for (int i = 0; i < 7; ++i) {
            onClick(QStringLiteral("trainer.train('%1')").arg(QLatin1String(Rels[i])), trainUrl(i),
                [this, i](const FakeSite::Request &) {
                    // A point is taken out before the conversion, so "2.000" costs 2000. A text
                    // that toInt() cannot convert counts as 0 and leaves the money as it was.
                    values.gold -= QString(abilities[size_t(i)].price).remove(u'.').toInt();
                    trained.push_back(i);
                    // The answer is the trainer's page again with the reduced money, so the choice
                    // of a second training can rest on what is left after the first.
                    return FakeSite::Page { CarePages::trainer(abilities, values.gold) };
                });
        }
    }
    Training &training() { return h.bot().training(); }
    // Loads the trainer page as it is now and reads its prices.
    void readTrainer()
    {
        h.site.page(CarePages::Trainer, CarePages::trainer(abilities, values.gold));
        h.game.show(CarePages::Trainer);
        // The page and its gold are read before the prices, because a price shown as a shortfall
        // becomes a full price only by adding the money at hand.
        h.bot().page().GetHTMLCode();
        h.bot().reader().GetGold();
        training().CheckPriceForTrain();
    }

    // An entry left at its default is an enabled button with a price of 1000; the second field set
    // to true marks a disabled one, whose number is the money still lacking.
    Abilities abilities;
    // Indices in the order the buttons were pressed, so a comparison checks the sequence as well
    // as the choice.
    std::vector<int> trained;
};

TEST_F(TrainingTest, ReadsThePricesInChunks)
{
    struct Case {
        const char *name;
        CarePages::TrainerAbility shown;
        int gold;
        int price;
    };
    // Text that is no number gives 50000 instead of 0, so an unreadable price does not pass for a
    // free training. The last case shows 300 lacking with 1000 at hand: 1000 + 300 = 1300.
    const Case cases[] = {
        { "plain", { "1500", false }, 100, 1500 },
        { "with a point", { "1.500", false }, 100, 1500 },
        { "with a comma", { "12,345", false }, 100, 12345 },
        { "not a number", { "много", false }, 100, 50000 },
        { "short of 300: the money is added", { "300", true }, 1000, 1300 },
    };
    h.settings.TrainStr = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the other six back to their defaults, which is why prices[0] is 1000 in every case.
        abilities = {};
        abilities[1] = c.shown;
        values.gold = c.gold;
        readTrainer();
        EXPECT_EQ(training().prices[1], c.price);
        EXPECT_EQ(training().prices[0], 1000);
        EXPECT_EQ(training().TrainMinPrice, c.price); // only strength is in use
    }
}

// With stamina at 2000 and charisma at 900 in use, the minimum is 900; the cheaper health at 100
// must not pull it down.
TEST_F(TrainingTest, TheMinimumIsTakenOverTheAbilitiesInUse)
{
    abilities[0].price = QStringLiteral("100"); // health, not in use
    abilities[3].price = QStringLiteral("2.000");
    abilities[6].price = QStringLiteral("900");
    h.settings.TrainStamina = true;
    h.settings.TrainCharisma = true;
    h.settings.DeveloperMode = true;
    readTrainer();
    EXPECT_EQ(training().TrainMinPrice, 900);
    EXPECT_TRUE(posted(QStringLiteral("$Для тренировки выносливости нужно: 2000")));
    // Health's price is reported although its setting is off; only the minimum leaves it out.
    EXPECT_TRUE(posted(QStringLiteral("$Для тренировки здоровья нужно: 100")));
    EXPECT_TRUE(posted(QStringLiteral("$Необходимый минимум для тренировки: 900")));

    h.settings.TrainStamina = h.settings.TrainCharisma = false;
    readTrainer();
    EXPECT_EQ(training().TrainMinPrice, 55000); // none in use

    h.settings.TrainCharisma = true;
    showCharacter(); // no trainer's list at all
    // Charisma is in use again, but the 900 from the earlier trainer's page must not count once a
    // page without prices is read.
    training().CheckPriceForTrain();
    EXPECT_EQ(training().TrainMinPrice, 55000);
}

TEST_F(TrainingTest, TrainsWhatTheMoneyAllowsAboveTheReserve)
{
    struct Case {
        const char *name;
        int gold;
        bool health; // health in use besides strength
        std::vector<int> trained;
    };
    // With the reserve of 5, 1005 - 1000 leaves exactly 5 and is enough, while 1004 leaves 4 and
    // is not. From 2010, health leaves 1010 and strength then 10; from 1500, health leaves 500,
    // too little for strength.
    const Case cases[] = {
        { "1005 with strength at 1000", 1005, false, { 1 } },
        { "1004: not", 1004, false, {} },
        { "health first, then strength on what is left", 2010, true, { 0, 1 } },
        { "only one affordable: health, then strength no longer", 1500, true, { 0 } },
    };
    h.settings.TrainStr = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        trained.clear();
        h.op.history.clear();
        h.settings.TrainHP = c.health;
        // A minimum of 0 lets each case past the entry test. The 1000 left by the case before
        // would stop 1004 at the entry, and the trainer's own price check would go untested.
        training().TrainMinPrice = 0;
        values.gold = c.gold;
        showCharacter();
        EXPECT_EQ(training().step(), StepResult::GoOn);
        EXPECT_TRUE(requested(CarePages::Trainer));
        EXPECT_TRUE(h.bot().state().characterPageLeft); // later steps are told
        EXPECT_EQ(trained, c.trained);
        EXPECT_EQ(posted(TrainHealth), c.trained.size() > 0 && c.trained[0] == 0);
        EXPECT_EQ(posted(TrainStrength),
            std::find(c.trained.begin(), c.trained.end(), 1) != c.trained.end());
        EXPECT_EQ(training().TrainMinPrice, 1000); // read again after the training
    }
}

// Counting all buttons instead of the enabled ones would give index 3, which is intuition's button
// here, and trained would hold 4.
TEST_F(TrainingTest, ClicksTheAbilitysOwnButtonAmongTheEnabledOnes)
{
    // Before stamina's label: health's and dexterity's enabled buttons, strength's is
    // disabled (short of money): stamina's is the third enabled one (index 2).
    abilities[1] = { QStringLiteral("200"), true };
    h.settings.TrainStamina = true;
    values.gold = 5000;
    showCharacter();
    training().step();
    // One entry only, although the 4000 left would pay for another: a step trains an ability in
    // use once.
    EXPECT_EQ(trained, std::vector<int> { 3 });
    EXPECT_TRUE(posted(TrainStamina));
}

TEST_F(TrainingTest, TheEntryTestKeepsTheReserveOverTheLastMinimum)
{
    h.settings.TrainStr = true;
    h.settings.GOLDForNotTrain = 500;
    // The last minimum of 1000 plus the reserve of 500 makes 1500 the first sum that leads to a
    // visit.
    for (const auto &[gold, visits] : { std::pair { 1499, false }, std::pair { 1500, true } }) {
        SCOPED_TRACE(gold);
        // Set anew each round, since a visit reads the prices and overwrites it.
        training().TrainMinPrice = 1000;
        values.gold = gold;
        showCharacter();
        training().step();
        EXPECT_EQ(requested(CarePages::Trainer), visits);
    }
    h.settings.TrainAbilities = false;
    // The money alone would pass now: the training at 1500 leaves 500, which covers a minimum of 0
    // plus the reserve. The switch must be what prevents the visit.
    training().TrainMinPrice = 0;
    showCharacter();
    training().step();
    EXPECT_FALSE(requested(CarePages::Trainer));
}

TEST_F(TrainingTest, WithoutTheTrainersButtonNothingIsReadOrTrained)
{
    owned.trainer = false;
    h.settings.TrainHP = true;
    // Plenty of money, so that the absent button is the one reason for not training.
    values.gold = 50000;
    showCharacter();
    EXPECT_EQ(training().step(), StepResult::GoOn);
    EXPECT_TRUE(trained.empty());
    EXPECT_FALSE(posted(TrainHealth));
    EXPECT_EQ(training().TrainMinPrice, 0); // the next pass tries again
    EXPECT_FALSE(h.bot().state().characterPageLeft); // still on the character page
}

TEST_F(TrainingTest, StopAfterTheTrainerClickEndsTheRunBeforeAnyTraining)
{
    h.settings.TrainHP = true;
    values.gold = 50000;
    // Takes the place of the fixture's handler. The stop comes while the trainer's page is being
    // served, after the click that leads there and before a training button can be pressed.
    h.site.handle(CarePages::Trainer, [this](const FakeSite::Request &) {
        h.cycle().Stop();
        return FakeSite::Page { CarePages::trainer(abilities, values.gold) };
    });
    showCharacter();
    // Health is in use and affordable, so going on after the stop would show up in trained.
    EXPECT_EQ(training().step(), StepResult::EndOfRun);
    EXPECT_TRUE(trained.empty());
}

TEST_F(TrainingTest, AfterAFightFromTheAlleysAndBack)
{
    h.settings.TrainHP = true;
    values.gold = 5000;
    h.site.page(GamePages::Player, characterPage());
    h.site.page(FightPages::Alley, FightPages::page(FightPages::with({})));
    h.game.show(FightPages::Alley);
    // The money is read from the alley's page, because the entry test decides on it before any
    // other page is visited.
    h.bot().page().GetHTMLCode();
    h.bot().reader().GetGold();
    // Drops the requests made while setting up, so the list below holds the round trip alone.
    h.site.requests.clear();
    const FightHandovers &to = h.bot().fights().handovers();
    ASSERT_TRUE(to.TrainAbilities);
    EXPECT_EQ(to.TrainAbilities(), StepResult::GoOn);
    EXPECT_EQ(trained, std::vector<int> { 0 });
    // The whole list is compared: the way leads over the character page to the trainer, and after
    // the training straight back to the alley, with no further page between.
    EXPECT_EQ(h.site.requests,
        (QStringList { "GET " + GamePages::Player, "GET " + CarePages::Trainer,
            "GET " + trainUrl(0), "GET " + FightPages::Alley }));
    EXPECT_EQ(h.game.location(), FightPages::Alley);

    // Below the reserve nothing is visited.
    h.site.requests.clear();
    h.settings.GOLDForNotTrain = 100000;
    EXPECT_EQ(to.TrainAbilities(), StepResult::GoOn);
    EXPECT_TRUE(h.site.requests.isEmpty());
}

} // namespace
} // namespace quor::test
