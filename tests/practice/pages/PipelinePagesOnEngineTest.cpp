// The oil pipeline's pages as the bot reads them through the engine's page text: the
// bot's own step from the character page to Tverskaya, the pipeline's valves, the
// bribe-taker's fight and its winner, and the pipeline's rest.

#include "PracticePages.h"

#include "BotState.h"
#include "pipeline/OilPipeline.h"

namespace quor::practice::test {
namespace {

class PipelinePages : public PracticePages {
protected:
    void SetUp() override
    {
        PracticePages::SetUp();
        settings.DeveloperMode = true;
        settings.OilPipeLine = true;
        settings.OilPipeLineValve = 16;
        settings.OilPipeLineDefeats = 5;
        setState("level", "12");
        setState("neftrest", "600");
        setState("hpregen", "0");
        logIn();
    }
    // The pass's refresh as far as the pipeline needs it: the level and the own nick.
    void refresh()
    {
        actions.ClickOnLink(QStringLiteral("pers"));
        reader.GetLevel();
        reader.GetNick();
        op.history.clear();
    }
    int valves()
    {
        return game.server.withState([](GameState &world) { return world.pipeline.passed; });
    }

    BotState state;
    CharacterReader reader { driver.PageText(), state.character, op, [] { return true; } };
    BotContext ctx = context(reader, state);
    OilPipeline pipeline { ctx };
};

TEST_F(PipelinePages, AWinAndADefeatAtTheBribeTakers)
{
    setState("valves", "10");
    setState("neftresults", "WL");
    refresh();
    ASSERT_EQ(state.character.CharacterLevel, 12) << text();
    EXPECT_EQ(pipeline.OilPipelineStep(), StepResult::GoOn);
    EXPECT_EQ(op.history,
        QStringList({ QStringLiteral("Нефтепровод."), QStringLiteral("Пройдено вентилев: 10"),
            QStringLiteral("Победили взяточника.") }))
        << text();
    EXPECT_EQ(valves(), 11);

    // Resting: nothing counted, nothing fought.
    refresh();
    EXPECT_EQ(pipeline.OilPipelineStep(), StepResult::GoOn);
    EXPECT_EQ(op.history,
        QStringList({ QStringLiteral("Нефтепровод."), QStringLiteral("$Нужно отдохнуть.") }));
    EXPECT_EQ(pipeline.ValvesPassed, 10);

    setState("advance", "600");
    refresh();
    EXPECT_EQ(pipeline.OilPipelineStep(), StepResult::GoOn);
    EXPECT_EQ(op.history,
        QStringList({ QStringLiteral("Нефтепровод."), QStringLiteral("Пройдено вентилев: 11"),
            QStringLiteral("Проиграли взяточнику. Подряд: 1") }))
        << text();
    EXPECT_EQ(valves(), 11);
}

TEST_F(PipelinePages, TheValvesAreCountedFromTheTicksOfTheEnginesPageText)
{
    for (const int passed : { 0, 1, 9, 16 }) {
        SCOPED_TRACE(passed);
        setState("valves", std::to_string(passed));
        setState("cooldown.neft", "0");
        setState("neftresults", "L");
        pipeline.PipelineDefeatsInRow = 0;
        refresh();
        pipeline.OilPipelineStep();
        EXPECT_EQ(pipeline.ValvesPassed, passed) << text();
        EXPECT_TRUE(
            op.history.contains(QStringLiteral("Пройдено вентилев: ") + QString::number(passed)));
    }
    EXPECT_TRUE(op.history.contains(QStringLiteral("Достаточно прошли вентилев.")));
}

} // namespace
} // namespace quor::practice::test
