// The quests and the wheel end to end: the headless runner against the practice game.
// The first pass visits Кубович and takes the free spin; the next does quest steps until
// the tonus runs low and restores it for ore; later passes spend the restored tonus on
// quests until it runs out, and the restore is not made a second time; then the pass
// goes past the quests to the alleys.

#include "GameE2e.h"

#include "settings/ControlValues.h"

#include <gtest/gtest.h>

namespace quor::e2e {

namespace {

class QuestsE2e : public GameE2e {
protected:
    void SetUp() override
    {
        // Two steps leave 4 tonus: the restore; the restored 40 make four more steps, the
        // first of which finishes the first quest and the last the second.
        startServer(QStringLiteral("speed=30\nlevel=7\nmoney=5000\nore=50\nhp=100\nhpregen=0\n"
                                   "tonus=24\nmaxtonus=40\nquesttonus=10\nqueststeps=3\n"
                                   "tonusperhour=0\nwheelspun=0\n"));

        TestSettings settings;
        settings.more = [](ControlValues &c) {
            // These steps alone: no metro gear bought, no metro or patrol instead of a
            // fight.
            c.setChecked(QStringLiteral("GoToMineAfterFightEdit"), false);
            c.setChecked(QStringLiteral("GoToMineIfLowHPOrLevelMilitiaEdit"), false);
            c.setChecked(QStringLiteral("GoToDozorEdit"), false);
            c.setChecked(QStringLiteral("QuestsEdit"), true);
            c.setChecked(QStringLiteral("RecTonusEdit"), true);
            c.setChecked(QStringLiteral("PlayWithKubovichEdit"), true);
        };
        ASSERT_TRUE(m_runner.prepare(m_server.base(), settings));
    }
};

TEST_F(QuestsE2e, AQuestDaySpinsTheWheelOnceAndRestoresTheTonusOnce)
{
    m_runner.start();
    ASSERT_TRUE(seeHistory(QStringLiteral("Идем к Кубовичу."), StartMs + stepMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("Выполнение задания.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Для выполнения необходимо: 10 тонуса.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Восстанавливаем тонус за руду.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Выполнение задания.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Выполнение задания.")));
    // The last step's reading, then a pass that finds the tonus spent and goes on to the
    // alleys (where the health is too low to fight).
    ASSERT_TRUE(seeHistory(QStringLiteral("$Тонус: 0")));
    ASSERT_TRUE(seeHistory(QStringLiteral("$Тонус: 0")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Слишком мало здоровья для нападения")));
    stop();

    const QString out = m_runner.output();
    EXPECT_EQ(out.count(QStringLiteral("  #  Идем к Кубовичу.")), 1);
    EXPECT_EQ(out.count(QStringLiteral("  #  Выполнение задания.")), 3);
    EXPECT_EQ(out.count(QStringLiteral("  #  Выполняем.")), 6);
    EXPECT_EQ(out.count(QStringLiteral("  #  Восстанавливаем тонус за руду.")), 1);
    EXPECT_EQ(state(QStringLiteral("wheelspins")), QStringLiteral("1"));
    EXPECT_EQ(state(QStringLiteral("wheelspun")), QStringLiteral("1"));
    EXPECT_EQ(state(QStringLiteral("tonusrestores")), QStringLiteral("1"));
    EXPECT_EQ(state(QStringLiteral("queststepsmade")), QStringLiteral("6"));
    EXPECT_EQ(state(QStringLiteral("questsfinished")), QStringLiteral("2"));
    EXPECT_EQ(state(QStringLiteral("tonus")), QStringLiteral("0"));
    const QString log = m_server.requestLog();
    EXPECT_EQ(log.count(QStringLiteral("POST /casino/kubovich/push/ 200")), 1) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("POST /job/tonus/ 200")), 1);
}

} // namespace

} // namespace quor::e2e
