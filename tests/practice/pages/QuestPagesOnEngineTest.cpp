// The quests and the wheel as the bot plays them through the engine's page text: the
// bot's own steps on the practice game's character page, quest panel, tonus dialog and
// wheel of Кубович.

#include "PracticePages.h"

#include "BotState.h"
#include "quests/Quests.h"

namespace quor::practice::test {
namespace {

class QuestPages : public PracticePages {
protected:
    void SetUp() override
    {
        PracticePages::SetUp();
        setState("tonusperhour", "0");
        logIn();
    }
    void toCharacterPage() { actions.ClickOnLink(QStringLiteral("pers")); }
    QuestState world()
    {
        return game.server.withState([](GameState &world) { return world.quests; });
    }

    BotState state;
    CharacterReader reader { driver.PageText(), state.character, op,
        [this] { return settings.DeveloperMode; } };
    BotContext ctx = context(reader, state);
};

TEST_F(QuestPages, TheDialogsOfferIsTakenAndAMissingOfferSpendsNoOre)
{
    setState("tonus", "14");
    setState("ore", "30");
    settings.Quests = true;
    settings.RecTonus = true;
    Quests quests(ctx);
    toCharacterPage();
    EXPECT_EQ(quests.QuestStep(), StepResult::NextPass);
    EXPECT_EQ(world().steps, 1);
    EXPECT_EQ(world().restores, 1);
    EXPECT_EQ(world().tonus, 100);
    EXPECT_EQ(player().ore, 20);
    EXPECT_FALSE(quests.TonusRestoreAllowed);

    // The next program run, on the same game day: the dialog has no offer now.
    Quests nextRun(ctx);
    setState("tonus", "14");
    toCharacterPage();
    EXPECT_EQ(nextRun.QuestStep(), StepResult::NextPass);
    EXPECT_TRUE(driver.PageText().contains(QStringLiteral("Сегодня вы уже восстанавливали тонус.")))
        << text();
    EXPECT_EQ(world().restores, 1);
    EXPECT_EQ(player().ore, 20);
    EXPECT_TRUE(nextRun.TonusRestoreAllowed);
    EXPECT_EQ(op.history.last(), QStringLiteral("Для выполнения необходимо: 10 тонуса."));
}

TEST_F(QuestPages, TheFreeSpinTurnsTheWheelOnce)
{
    settings.PlayWithKubovich = true;
    Quests quests(ctx);
    toCharacterPage();
    EXPECT_EQ(quests.FreeSpinStep(), StepResult::NextPass);
    EXPECT_EQ(world().spins, 1);
    EXPECT_TRUE(driver.PageText().contains(QStringLiteral("<TITLE>Кубович</TITLE>")));
    toCharacterPage();
    EXPECT_EQ(quests.FreeSpinStep(), StepResult::GoOn);
    EXPECT_EQ(world().spins, 1);
}

} // namespace
} // namespace quor::practice::test
