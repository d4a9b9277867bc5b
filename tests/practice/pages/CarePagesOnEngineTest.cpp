// Healing, pet food and training as the bot plays them through the engine's page text:
// the bot's own steps on the practice game's character page, kiosk, pet shop, trainer
// and pet arena.

#include "PracticePages.h"

#include "BotState.h"
#include "healing/Healing.h"
#include "pettraining/PetTraining.h"
#include "training/Training.h"

namespace quor::practice::test {
namespace {

// Runs the bot's healing, pet feeding, ability training and pet training steps against the
// practice game and checks both sides: the server's own state, and what the bot read, logged or
// timed. Each test prepares the world with setState, switches on the settings it needs, opens the
// character page and calls a step. Buying a drink or food ends the pass with NextPass, so the
// character page is opened again before the step that uses it. The reader and the steps work on
// one shared BotState.
class CarePages : public PracticePages {
protected:
    void SetUp() override
    {
        PracticePages::SetUp();
        settings.DeveloperMode = true;
        logIn();
    }
    void toCharacterPage() { actions.ClickOnLink(QStringLiteral("pers")); }
    CareState care()
    {
        // Gives a copy of the state as it is at the call, so it must be called again after each
        // step.
        return game.server.withState([](GameState &world) { return world.care; });
    }

    // The order of these members matters: reader is built on state.character, and parts on both
    // reader and state.
    BotState state;
    // The lambda looks DeveloperMode up when it is called, because the members are constructed
    // before SetUp turns it on.
    CharacterReader reader { driver.PageText(), state.character, op,
        [this] { return settings.DeveloperMode; } };
    BotContext parts = context(reader, state);
};

TEST_F(CarePages, BuysADrinkThenDrinksIt)
{
    setState("hp", "100");
    setState("maxhp", "1000");
    setState("money", "1000");
    setState("mixtures", "0");
    setState("syrups", "1");
    settings.BuyHPBottles = true;
    settings.DrinkHPBottle1 = true;
    // 100 of 1000 HP is 10 percent, below this limit, so the drink is due.
    settings.DrinkHPBottle1IfPercent = 50;
    Healing healing(parts);
    toCharacterPage();
    EXPECT_EQ(healing.healingStep(), StepResult::NextPass);
    EXPECT_EQ(care().drinks[CareState::Mixture], 1);
    // The mixture cost 100; it is drunk only in the next pass.
    EXPECT_EQ(player().money, 900);

    toCharacterPage();
    EXPECT_EQ(healing.healingStep(), StepResult::GoOn);
    EXPECT_TRUE(op.history.contains(QStringLiteral("Выпиваем микстуру")));
    EXPECT_EQ(player().hp, 1000);
    EXPECT_EQ(state.character.HPPercent, 100.0); // read again after the drink
}

TEST_F(CarePages, BuysFoodThenFeedsThePetThroughTheGamesDialog)
{
    setState("ore", "100");
    setState("food100", "0");
    setState("pethp", "20");
    setState("petmaxhp", "200");
    settings.UseForage1 = true;
    // 20 of 200 pet HP is 10 percent, below this limit.
    settings.PercentForage1 = 50;
    settings.BuyForage = true;
    Healing healing(parts);
    toCharacterPage();
    EXPECT_EQ(healing.petStep(), StepResult::NextPass);
    EXPECT_EQ(care().foods[CareState::Food100], 1);
    EXPECT_EQ(player().ore, 90);

    toCharacterPage();
    EXPECT_EQ(readOwn([](CharacterReader &r) { r.GetAnimalHP(); }).PetHPPercent, 10.0);
    EXPECT_EQ(healing.petStep(), StepResult::GoOn);
    EXPECT_TRUE(op.history.contains(QStringLiteral("$ID: 7002")))
        << op.history.join('\n').toStdString();
    EXPECT_EQ(care().petHp, 200) << text();
    EXPECT_EQ(care().foods[CareState::Food100], 0);
}

TEST_F(CarePages, TrainsTheAbilitiesItCanAffordInOrder)
{
    setState("money", "1000");
    setState("health", "10"); // 350
    setState("strength", "12"); // 400
    setState("dexterity", "40"); // 1100: short of money
    settings.TrainAbilities = true;
    settings.TrainHP = settings.TrainStr = settings.TrainDex = settings.TrainCharisma = true;
    settings.GOLDForNotTrain = 100;
    Training training(parts);
    toCharacterPage();
    EXPECT_EQ(training.step(), StepResult::GoOn);
    EXPECT_TRUE(has("<LI class=stat rel=\"health\">")) << text();
    // Health (350, 650 left), strength (400, 250 left), charisma (275) no longer.
    EXPECT_EQ(player().stats[Health], 11);
    EXPECT_EQ(player().stats[Strength], 13);
    EXPECT_EQ(player().stats[Dexterity], 40);
    // Nothing in this test sets charisma, so 7 is what the game started with. Its price of 275 is
    // more than the 250 left, whether or not the 100 of GOLDForNotTrain is held back.
    EXPECT_EQ(player().stats[Charisma], 7);
    EXPECT_EQ(player().money, 250);
    // Dexterity's price is what is missing plus the money.
    EXPECT_EQ(training.prices[Training::Dexterity], 1100);
    EXPECT_EQ(training.TrainMinPrice, 275); // charisma, the cheapest in use
}

TEST_F(CarePages, TrainsTheChosenPetThenReadsItsRest)
{
    setState("money", "3000");
    setState("pets", "2");
    setState("petresttime", "90");
    settings.TrainPet = true;
    settings.TrainDevotion = true;
    settings.TrainPetLeftMoney = 1000;
    // Counted from 0: the training shows up in skills[1], the second of the two pets.
    settings.PetN = 1;
    PetTraining pet(parts);
    pet.resetForRun();
    toCharacterPage();
    // Puts the money shown on the page into the shared character state before the step runs.
    reader.GetGold();
    EXPECT_EQ(pet.step(), StepResult::NextPass);
    EXPECT_EQ(care().skills[1][CareState::Devotion], 1);
    EXPECT_EQ(player().money, 2500);
    EXPECT_EQ(pet.PetTrainMinPrice, 750) << text();
    // In milliseconds: one minute after a training. The 90-second rest is only read by the next
    // step.
    EXPECT_EQ(timers.interval(PetTraining::TimerName), 60000);

    pet.resetForRun();
    toCharacterPage();
    EXPECT_EQ(pet.step(), StepResult::NextPass);
    EXPECT_TRUE(op.history.contains(QStringLiteral("Питомец отдыхает."))) << text();
    // The rest runs on the game's time while the bot reads it: 90 s or a little less.
    EXPECT_GE(timers.interval(PetTraining::TimerName), 85000);
    EXPECT_LE(timers.interval(PetTraining::TimerName), 90000);
    pet.resetForRun();

    // The 90-second rest may still be running here; the coma is what the step must report and
    // time.
    setState("petcoma", "600");
    toCharacterPage();
    EXPECT_EQ(pet.step(), StepResult::NextPass);
    EXPECT_TRUE(op.history.contains(QStringLiteral("Питомец в коме.")));
    EXPECT_GE(timers.interval(PetTraining::TimerName), 595000);
    EXPECT_LE(timers.interval(PetTraining::TimerName), 600000);
    pet.resetForRun();
}

} // namespace
} // namespace quor::practice::test
