// Healing, pet food and training end to end: the headless runner against the practice
// game. A run with the health and the pet's health low buys a drink and drinks it, buys
// food and feeds the pet, trains a characteristic and then the pet, keeping the money
// reserves; the alleys only rest (no fight), so each pass comes back to these steps.

#include "GameE2e.h"

#include "settings/ControlValues.h"

#include <gtest/gtest.h>

namespace quor::e2e {

namespace {

class CareE2e : public GameE2e {
protected:
    void SetUp() override
    {
        // Health does not come back by itself; the alleys rest 60 game seconds (2 s).
        startServer(QStringLiteral("speed=30\nrestonvisit=60\nhpregen=0\nhp=100\nmaxhp=1000\n"
                                   "wanted=-4\nmoney=5000\nore=300\nstrength=15\nmixtures=0\n"
                                   "syrups=3\nfood50=0\nfood100=0\npets=1\npethp=10\n"
                                   "petmaxhp=100\n"));

        TestSettings settings;
        settings.more = [](ControlValues &c) {
            const auto check
                = [&c](const char *control) { c.setChecked(QString::fromLatin1(control), true); };
            const auto text = [&c](const char *control, const char *value) {
                c.setText(QString::fromLatin1(control), QString::fromLatin1(value));
            };
            // These steps alone: no metro gear bought, no metro or patrol instead of a
            // fight.
            c.setChecked(QStringLiteral("GoToMineAfterFightEdit"), false);
            c.setChecked(QStringLiteral("GoToMineIfLowHPOrLevelMilitiaEdit"), false);
            c.setChecked(QStringLiteral("GoToDozorEdit"), false);
            text("DelayForNextAttackEdit", "0");
            text("DelayForNextAttackToEdit", "1");
            text("LevelMilitiaEdit", "4");
            check("DrinkHPBottle1Edit");
            text("DrinkHPBottle1IfPercentEdit", "50");
            check("BuyHPBottlesEdit");
            check("UseForage1Edit");
            text("PercentForage1Edit", "50");
            c.setChecked(QStringLiteral("UseForage2Edit"), false);
            check("BuyForageEdit");
            check("TrainAbilitiesEdit");
            check("TrainStrEdit");
            text("GOLDForNotTrainEdit", "4000");
            check("TrainPetEdit");
            check("TrainTargetingEdit");
            text("TrainPetLeftMoneyEdit", "3000");
        };
        ASSERT_TRUE(m_runner.prepare(m_server.base(), settings));
        m_runner.start();
    }
};

TEST_F(CareE2e, ARunHealsFeedsAndTrains)
{
    // The mixture is missing: bought (the pass ends), then drunk on the next pass.
    ASSERT_TRUE(seeHistory(QStringLiteral("Покупаем микстуру"), StartMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("Выпиваем микстуру")));
    // The +100% food: bought for ore, then given through the game's dialog.
    ASSERT_TRUE(seeHistory(QStringLiteral("Покупаем корм +100%")));
    ASSERT_TRUE(seeHistory(QStringLiteral("$ID: 7002")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Даем корм +100%")));
    // Strength once (475; then 4325 less the next price 500 is below the reserve 4000),
    // then the pet's targeting (500, 3000 kept) on a later pass.
    ASSERT_TRUE(seeHistory(QStringLiteral("Тренировка силы")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Дрессировака: Нацеленность")));
    ASSERT_TRUE(seeHistory(QStringLiteral("$Необходимый минимум для тренировки питомца: 750")));

    EXPECT_EQ(state(QStringLiteral("hp")), QStringLiteral("1000"));
    EXPECT_EQ(state(QStringLiteral("pethp")), QStringLiteral("100"));
    EXPECT_EQ(state(QStringLiteral("strength")), QStringLiteral("16"));
    EXPECT_LE(state(QStringLiteral("ore")).toInt(), 290); // bought again once given
    const int money = state(QStringLiteral("money")).toInt();
    EXPECT_LE(money, 5000 - 100 - 475 - 500); // the mixture may be bought again
    EXPECT_GE(money, 3000);
    EXPECT_EQ(m_runner.output().count(QStringLiteral("Тренировка силы")), 1);

    m_runner.terminate();
    const std::optional<int> exited = m_runner.waitForExit(20000);
    ASSERT_TRUE(exited.has_value()) << m_runner.output().toStdString();
    EXPECT_EQ(*exited, 0);
}

} // namespace
} // namespace quor::e2e
