// Pet training: the prices, the money kept, the rest and coma waits on AllowTrainPetTimer,
// the chosen pet, and the place of the step in the pass.
#include "pettraining/PetTraining.h"
#include "../healing/CareTestSupport.h"
#include "training/Training.h"

namespace quor::test {
namespace {

const QString Targeting = QStringLiteral("Дрессировака: Нацеленность");
const QString Devotion = QStringLiteral("Дрессировака: Преданность");
const QString Solidity = QStringLiteral("Дрессировака: Массивность");
const QString TimerName = PetTraining::TimerName;

// Adds the pets' training pages to the care tests' fixture. Opening a pet's page stores its number
// in openedPet, and a click on a skill appends the skill's index to trained, so the tests check
// what was really clicked on the fake site and not only what was posted.
class PetTrainingTest : public CareTest {
protected:
    PetTrainingTest()
    {
        Settings &s = h.settings;
        s.TrainPet = true;
        // This much gold has to be left after a training. Most limits in the tests come from it:
        // with a price of 500 the pet can be trained from 1500 gold on.
        s.TrainPetLeftMoney = 1000;
        s.TrainTargeting = true;
        s.PetN = 0;
        owned.pets = 3;
        for (int pet = 1; pet <= 3; ++pet) {
            const QString url = CarePages::PetArena + QString::number(pet) + u'/';
            // The pages number the pets from 1, while the PetN setting counts from 0. The loop
            // variable is captured by value, as the handler runs after the loop is over.
            onClick(QStringLiteral("petarena/train/%1/").arg(pet), url,
                [this, pet](const FakeSite::Request &) {
                    openedPet = pet;
                    return FakeSite::Page { CarePages::petArena(arena) };
                });
        }
        // The order is the skill index used throughout: 0 targeting, 1 devotion, 2 solidity. The
        // prices on the page and those read by the bot follow the same order, so an entry moved
        // here would mix up the skills.
        const char *kinds[] = { "focus", "loyality", "mass" };
        for (int skill = 0; skill < 3; ++skill) {
            onClick(QStringLiteral("petarena.train('%1',").arg(QLatin1String(kinds[skill])),
                CarePages::PetArena + QLatin1String(kinds[skill]) + u'/',
                [this, skill](const FakeSite::Request &) {
                    trained.push_back(skill);
                    // The arena is shown again as it was, and the gold is not reduced. A test that
                    // needs less money after a training has to set it itself.
                    return FakeSite::Page { CarePages::petArena(arena) };
                });
        }
        pet().resetForRun(); // as every start does
    }
    PetTraining &pet() { return h.bot().petTraining(); }
    bool timerOn() const { return h.time.isEnabled(TimerName); }
    int timerMs() const { return h.time.interval(TimerName); }

    CarePages::PetArenaPage arena;
    int openedPet = 0;
    std::vector<int> trained;
};

TEST_F(PetTrainingTest, TrainsTheFirstSkillTheMoneyAllowsKeepingTheReserve)
{
    struct Case {
        const char *name;
        int gold;
        bool devotion;
        std::vector<int> trained;
    };
    // The reserve is 1000. 1500 - 500 leaves just that and is enough; 1499 - 500 leaves 999 and is
    // not, but devotion at 499 leaves 1000 again. With money for both, the skill that comes first
    // is trained, and only that one.
    const Case cases[] = {
        { "1500 less 500 leaves 1000: targeting", 1500, false, { 0 } },
        { "1499: none", 1499, false, {} },
        { "1499, devotion at 499: devotion", 1499, true, { 1 } },
        { "both affordable: targeting only", 5000, true, { 0 } },
    };
    arena.prices = { QStringLiteral("500"), QStringLiteral("499"), QStringLiteral("900") };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        trained.clear();
        h.op.history.clear();
        pet().resetForRun();
        // The minimum price guards the entry to the step. If the 500 of the first case stayed,
        // 1499 gold would fall short of the reserve by 1, and the second case would not get as far
        // as the pet's page.
        pet().PetTrainMinPrice = 0;
        h.settings.TrainDevotion = c.devotion;
        values.gold = c.gold;
        showCharacter();
        // A training ends the pass, while a visit that trains nothing lets the pass go on to its
        // later steps.
        EXPECT_EQ(pet().step(), c.trained.empty() ? StepResult::GoOn : StepResult::NextPass);
        EXPECT_TRUE(posted(QStringLiteral("Дрессировка питомца")));
        EXPECT_EQ(trained, c.trained);
        EXPECT_EQ(posted(Targeting), c.trained == std::vector<int> { 0 });
        EXPECT_EQ(posted(Devotion), c.trained == std::vector<int> { 1 });
        // After a training: a minute's wait; without one the next pass tries again, and
        // goes on from the pet's page (the later steps are told).
        EXPECT_EQ(pet().PetTrainAllowed, c.trained.empty());
        EXPECT_TRUE(h.bot().state().characterPageLeft);
        EXPECT_EQ(timerOn(), !c.trained.empty());
        if (!c.trained.empty()) {
            EXPECT_EQ(timerMs(), 60000);
        }
    }
}

TEST_F(PetTrainingTest, ReadsThePricesOfTheSkillsInUse)
{
    struct Case {
        const char *name;
        QString shown;
        int price;
    };
    // Point and comma are both taken as thousands separators. A price that is no number becomes
    // 55000, which keeps the skill out of reach for ordinary sums instead of making it look free.
    const Case cases[] = {
        { "plain", "1200", 1200 },
        { "with a point", "1.200", 1200 },
        { "with a comma", "1,200", 1200 },
        { "not a number", "дорого", 55000 },
    };
    h.settings.TrainSolidity = true;
    h.settings.DeveloperMode = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        // Devotion is the cheapest at 10 but switched off: if it were read, it would become the
        // minimum. Solidity at 60000 is above even the 55000 of an unreadable price, so the
        // minimum is the targeting price in each case.
        arena.prices = { c.shown, QStringLiteral("10"), QStringLiteral("60000") };
        h.site.page(CarePages::PetArena, CarePages::petArena(arena));
        h.game.show(CarePages::PetArena);
        // The prices are read from the copied page code, so the page must be shown and copied
        // before the call.
        h.bot().page().GetHTMLCode();
        pet().CheckPriceForTrainPet();
        EXPECT_EQ(pet().prices[0], c.price);
        EXPECT_EQ(pet().prices[1], 0); // devotion is not in use: not read
        EXPECT_EQ(pet().prices[2], 60000);
        EXPECT_EQ(pet().PetTrainMinPrice, c.price);
        EXPECT_TRUE(
            posted(QStringLiteral("$Для тренировки нацеленности необходимо: %1").arg(c.price)));
        EXPECT_TRUE(
            posted(QStringLiteral("$Необходимый минимум для тренировки питомца: %1").arg(c.price)));
    }
}

TEST_F(PetTrainingTest, EntersOnlyWhenAllowedAndTheMoneyKeepsTheReserveOverTheLastMinimum)
{
    struct Case {
        const char *name;
        bool allowed;
        bool trainPet;
        int pets;
        int gold;
        bool enters;
    };
    // The last known minimum is 1000, as is the reserve: 2000 - 1000 keeps 1000 and enters, 1999
    // keeps 999 and does not. The remaining rows have 9000 gold, so that money cannot be what
    // holds them back.
    const Case cases[] = {
        { "2000 less 1000 keeps 1000", true, true, 1, 2000, true },
        { "1999: not", true, true, 1, 1999, false },
        { "not allowed (cooldown)", false, true, 1, 9000, false },
        { "switched off", true, false, 1, 9000, false },
        { "no pet to train", true, true, 0, 9000, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        pet().PetTrainAllowed = c.allowed;
        pet().PetTrainMinPrice = 1000;
        h.settings.TrainPet = c.trainPet;
        owned.pets = c.pets;
        values.gold = c.gold;
        showCharacter();
        // The result is left unchecked, because it depends on what the training page then offers;
        // the posted line alone tells whether the step was entered.
        pet().step();
        EXPECT_EQ(posted(QStringLiteral("Дрессировка питомца")), c.enters);
    }
}

TEST_F(PetTrainingTest, RestAndComaTimesBecomeTheWait)
{
    struct Case {
        const char *name;
        QString rest;
        QString coma;
        bool comaAfterTag;
        StepResult result;
        int waitMs; // 0: no wait armed
        QString line;
    };
    // The page gives seconds and the timer takes milliseconds, so 90 becomes 90000. A rest that
    // cannot be read turns into 3600000, an hour, so the bot does not come back at once. The last
    // row's coma is not recognized by its place on the page, so no wait is armed.
    const Case cases[] = {
        { "rest of 90 s", "90", {}, true, StepResult::NextPass, 90000, "Питомец отдыхает." },
        { "rest unreadable: an hour", "скоро", {}, true, StepResult::NextPass, 3600000,
            "Питомец отдыхает." },
        { "coma of 7200 s", {}, "7200", true, StepResult::NextPass, 7200000, "Питомец в коме." },
        { "coma not right after a tag: goes on", {}, "7200", false, StepResult::GoOn, 0, {} },
    };
    h.settings.DeveloperMode = true;
    values.gold = 50000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        trained.clear();
        // The case before leaves the training forbidden and its timer armed. Without the reset the
        // step would not be entered, and the timer checks would see the old wait.
        pet().resetForRun();
        arena.rest = c.rest;
        arena.coma = c.coma;
        arena.comaAfterTag = c.comaAfterTag;
        showCharacter();
        EXPECT_EQ(pet().step(), c.result);
        EXPECT_TRUE(trained.empty());
        EXPECT_EQ(timerOn(), c.waitMs != 0);
        EXPECT_EQ(pet().PetTrainAllowed, c.waitMs == 0);
        // The interval matters only while the timer is on, so it is not looked at when no wait is
        // expected.
        if (c.waitMs != 0) {
            EXPECT_EQ(timerMs(), c.waitMs);
            EXPECT_TRUE(posted(c.line));
            // A row fills either the rest or the coma, so an empty rest selects the coma's line.
            EXPECT_TRUE(posted(c.rest.isEmpty() ? QStringLiteral("$Кома питомца: ") + c.coma
                                                : QStringLiteral("$Отдых питомца: ") + c.rest));
        }
    }
}

TEST_F(PetTrainingTest, TheTimerAllowsTheNextTrainingOnceAndSwitchesItselfOff)
{
    arena.rest = QStringLiteral("90");
    values.gold = 50000;
    showCharacter();
    EXPECT_EQ(pet().step(), StepResult::NextPass);
    // The wait is 90 s: after 89 s the training is still forbidden, and 2 s later, at 91 s, it is
    // allowed. The timer must be off by then, or it would fire again every 90 s.
    h.runFor(89000);
    EXPECT_FALSE(pet().PetTrainAllowed);
    h.runFor(2000);
    EXPECT_TRUE(pet().PetTrainAllowed);
    EXPECT_FALSE(timerOn());
}

TEST_F(PetTrainingTest, ARestWrittenNotRightAfterATagIsReadAfterItsOwnMarker)
{
    // Another timer stands earlier on the page: it is not the pet's.
    arena.rest = QStringLiteral("120");
    arena.restAfterTag = false;
    // Taking the first timer on the page would give 5000 ms here; the expected 120000 comes only
    // from the one behind the pet's own text.
    arena.earlierTimer = QStringLiteral("<SPAN class=timer timer=\"5\">00:00:05</SPAN>");
    values.gold = 50000;
    showCharacter();
    EXPECT_EQ(pet().step(), StepResult::NextPass);
    EXPECT_EQ(timerMs(), 120000);
    // The same reading called directly, with the marker given by the caller: the first timer value
    // after the marker is 300 s, hence 300000 ms.
    EXPECT_EQ(PetTraining::remainingMs(QStringLiteral("<P>Питомец отдыхает: <SPAN "
                                                      "timer=\"300\"></SPAN></P>"),
                  QStringLiteral(">Питомец отдыхает:")),
        300000);
}

TEST_F(PetTrainingTest, TrainsTheChosenPetFromTheCharacterPage)
{
    values.gold = 50000;
    for (int petN = 0; petN < 3; ++petN) {
        SCOPED_TRACE(petN);
        pet().resetForRun();
        h.settings.PetN = quint8(petN);
        showCharacter();
        pet().step();
        EXPECT_EQ(openedPet, petN + 1);
    }
    // A page with the pets' buttons at another address: the character page first.
    pet().resetForRun();
    // The content is the same character page, buttons included, and only the address differs. The
    // step must go by the address and open the character page itself.
    h.site.page(GamePages::Base, characterPage());
    h.game.show(GamePages::Base);
    h.bot().page().GetHTMLCode();
    h.site.requests.clear();
    pet().step();
    // The list was emptied just before the step, so entry 0 is the step's first request. value()
    // gives an empty string if there was none, and the check fails without an out-of-range access.
    EXPECT_EQ(h.site.requests.value(0), "GET " + GamePages::Player);
}

TEST_F(PetTrainingTest, ATrainingPageThatDoesNotOpenLetsThePassGoOnAndTryAgain)
{
    // The pet's button now leads to a home page, as when the game redirects. Nothing was trained,
    // so neither the permission nor the timer may change, and the next pass is free to try again.
    h.site.handle(CarePages::PetArena + QStringLiteral("1/"),
        [](const FakeSite::Request &) { return FakeSite::Page { GamePages::homePage() }; });
    values.gold = 50000;
    showCharacter();
    EXPECT_EQ(pet().step(), StepResult::GoOn);
    EXPECT_TRUE(pet().PetTrainAllowed);
    EXPECT_FALSE(timerOn());
}

// The pass: ability training (13) leaves the trainer's page loaded, so pet training (14)
// finds no pet's button there and waits for the next pass, which starts on the character
// page.
TEST_F(PetTrainingTest, ThePetIsTrainedOnThePassAfterAnAbilityTraining)
{
    h.settings.TrainAbilities = true;
    h.settings.TrainHP = true;
    h.settings.GOLDForNotTrain = 2500;
    values.gold = 50000;
    // The handlers below hold this array and the gold by reference, so they show the state at the
    // time of the request. Both outlive the cycle, which runs inside this test.
    std::array<CarePages::TrainerAbility, 7> abilities;
    h.site.onclick(QStringLiteral("href='/traine"), CarePages::Trainer);
    h.site.handle(CarePages::Trainer, [&](const FakeSite::Request &) {
        return FakeSite::Page { CarePages::trainer(abilities, values.gold) };
    });
    // The health's training leaves 3000: the next pass trains no ability (3000 less the
    // price 1000 is below the reserve 2500).
    onClick(QStringLiteral("trainer.train('health')"), QStringLiteral("http://game.test/t/"),
        [&](const FakeSite::Request &) {
            values.gold = 3000;
            // The character page is stored as finished HTML, so it has to be built again after the
            // gold changes; otherwise the next pass would still read 50000.
            h.site.page(GamePages::Player, characterPage());
            return FakeSite::Page { CarePages::trainer(abilities, values.gold) };
        });
    h.site.page(GamePages::Player, characterPage());
    int passes = 0;
    QStringList pageAfterPetTraining;
    h.cycle().ladder().add(15, QStringLiteral("after the pet"), [&] {
        pageAfterPetTraining << h.game.location();
        return StepResult::GoOn;
    });
    h.cycle().ladder().add(23, QStringLiteral("alleys"), [&] {
        // The alleys are reached in the first and third passes only, because the pet's training
        // ends the second one early. Stopping at the second arrival therefore gives three passes.
        if (++passes == 2)
            h.cycle().Stop();
        return StepResult::NextPass;
    });
    h.cycle().StartFullCycle();
    EXPECT_EQ(passes, 2); // the second pass ended with the pet's training
    // Checks the order as well as the lines: the ability first, then the visit to the pet, then
    // the skill. Each appears once, as the minute's wait keeps the third pass from training the
    // pet again.
    EXPECT_EQ(postedOf({ QStringLiteral("Тренировка здоровья"),
                  QStringLiteral("Дрессировка питомца"), Targeting }),
        (QStringList { QStringLiteral("Тренировка здоровья"), QStringLiteral("Дрессировка питомца"),
            Targeting }));
    // The steps after the pet's step saw the trainer's page in the first pass, the
    // character page in the third (the second ended with the pet's training).
    EXPECT_EQ(pageAfterPetTraining,
        (QStringList { QStringLiteral("http://game.test/t/"), GamePages::Player }));
}

TEST_F(PetTrainingTest, EveryStartAllowsATrainingAndSwitchesTheTimerOff)
{
    pet().PetTrainAllowed = false;
    h.time.setInterval(TimerName, 60000);
    h.time.setEnabled(TimerName, true);
    h.bot().training().TrainMinPrice = 55000;
    // Step 2 comes before the training steps at 13 and 14. Stopping the run there means that the
    // values checked below were set by the start itself and not by a training.
    h.cycle().ladder().add(2, QStringLiteral("refresh"), [this] {
        h.cycle().Stop();
        return StepResult::EndOfRun;
    });
    h.cycle().StartFullCycle();
    EXPECT_TRUE(pet().PetTrainAllowed);
    EXPECT_FALSE(timerOn());
    EXPECT_EQ(h.bot().training().TrainMinPrice, 0);
}

} // namespace
} // namespace quor::test
