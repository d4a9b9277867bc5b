// The oil pipeline end to end: the headless runner against the practice game. The first
// visit finds the pipeline resting and goes on into the alleys; later passes fight the
// bribe-takers (a win, a defeat, a win) until the valves asked for are passed, and from
// then on the pipeline is no longer visited. The alleys only rest (no fight), so each
// pass comes back to the pipeline.

#include "GameE2e.h"

#include "settings/ControlValues.h"

#include <gtest/gtest.h>

namespace quor::e2e {

namespace {

class PipelineE2e : public GameE2e {
protected:
    void SetUp() override
    {
        // The pipeline rests until the test lets it go; then 30 game seconds (1 s) after
        // every fight. The alleys rest 60 game seconds (2 s) at every visit.
        startServer(QStringLiteral("speed=30\nrestonvisit=60\nhpregen=100000\nwanted=-4\n"
                                   "level=10\nmoney=5000\nvalves=1\nneftrest=30\n"
                                   "neftresults=WLW\ncooldown.neft=100000\n"));

        TestSettings settings;
        settings.more = [](ControlValues &c) {
            // The pipeline alone: no metro gear bought, no metro or patrol instead of a
            // fight.
            c.setChecked(QStringLiteral("GoToMineAfterFightEdit"), false);
            c.setChecked(QStringLiteral("GoToMineIfLowHPOrLevelMilitiaEdit"), false);
            c.setChecked(QStringLiteral("GoToDozorEdit"), false);
            c.setText(QStringLiteral("DelayForNextAttackEdit"), QStringLiteral("0"));
            c.setText(QStringLiteral("DelayForNextAttackToEdit"), QStringLiteral("1"));
            c.setText(QStringLiteral("LevelMilitiaEdit"), QStringLiteral("4"));
            c.setChecked(QStringLiteral("OilPipeLineEdit"), true);
            c.setIndex(QStringLiteral("OilPipeLineValveEdit"), 2); // 3 valves
        };
        ASSERT_TRUE(m_runner.prepare(m_server.base(), settings));
    }
};

TEST_F(PipelineE2e, ARunFightsTheBribeTakersUntilItsValveLimit)
{
    m_runner.start();
    ASSERT_TRUE(seeHistory(QStringLiteral("Нефтепровод."), StartMs + stepMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("$Нужно отдохнуть.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Ждем следующей возможности атаковать.")));
    ASSERT_FALSE(m_server.control(QStringLiteral("state?cooldown.neft=0")).isEmpty());

    ASSERT_TRUE(seeHistory(QStringLiteral("Пройдено вентилев: 1")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Победили взяточника.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Пройдено вентилев: 2")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Проиграли взяточнику. Подряд: 1")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Пройдено вентилев: 2")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Победили взяточника.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Пройдено вентилев: 3")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Достаточно прошли вентилев.")));
    // Two more passes into the alleys, without the pipeline.
    ASSERT_TRUE(seeHistory(QStringLiteral("Ждем следующей возможности атаковать.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Ждем следующей возможности атаковать.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Ждем следующей возможности атаковать.")));
    stop();

    const QString out = m_runner.output();
    EXPECT_EQ(out.count(QStringLiteral("  #  Победили взяточника.")), 2);
    EXPECT_EQ(out.count(QStringLiteral("  #  Достаточно прошли вентилев.")), 1);
    const qsizetype enough = out.indexOf(QStringLiteral("  #  Достаточно прошли вентилев."));
    EXPECT_EQ(out.indexOf(QStringLiteral("  #  Нефтепровод."), enough), -1)
        << "the pipeline is not visited again:\n"
        << out.toStdString();
    EXPECT_EQ(state(QStringLiteral("valves")), QStringLiteral("3"));
    EXPECT_EQ(state(QStringLiteral("neftfights")), QStringLiteral("3"));
    EXPECT_EQ(m_server.requestLog().count(QStringLiteral("POST /neft/attack/ 303")), 3);
}

} // namespace

} // namespace quor::e2e
