// The quests and the wheel of Кубович as the server plays them: the panel's need and
// progress, steps that spend the tonus until a quest is finished and paid, the tonus
// growing back on game time, the restore for ore once a game day, and the wheel's free
// spin once a game day.

#include "PracticeTestSupport.h"

namespace quor::practice::test {
namespace {

// The starting values fit together: 30 tonus pays exactly the three steps of 10 that one quest
// takes, and at 60 an hour the tonus grows by one a game minute.
class QuestsServerTest : public PracticeTest {
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        m_browser->logIn();
        set("money=1000&ore=50&tonus=30&maxtonus=100&questtonus=10&queststeps=3"
            "&tonusperhour=60&questreward=300");
    }
    // One step of the quest, posted as the page's button does; the answer is the panel after it,
    // or the panel with a refusal.
    std::string step() { return m_browser->post("/job/do/", {}).body; }
};

TEST_F(QuestsServerTest, CharacterPageShowsTheTonusTheWayToTheQuestsAndKubovich)
{
    const std::string page = m_browser->get("/player/").body;
    EXPECT_TRUE(contains(page, "<span id=\"currenttonus\">30</span>"));
    EXPECT_TRUE(contains(page, "onclick=\"document.location.href='/job/'\""));
    EXPECT_TRUE(contains(page, "<a href=\"/casino/kubovich/\">Кубович</a>"));
}

TEST_F(QuestsServerTest, StepsSpendTheTonusUntilTheQuestIsFinishedAndPaid)
{
    const std::string panel = m_browser->get("/job/").body;
    EXPECT_TRUE(contains(panel, "<h3>Что даст?</h3>"));
    EXPECT_TRUE(contains(panel, "<span class=\"tonus\">10</span>"));
    EXPECT_TRUE(contains(panel, "<b class=\"job-percent-num-0\">0%</b>"));
    EXPECT_TRUE(contains(panel, "onclick=\"jobDo(this)\""));
    EXPECT_TRUE(contains(panel, "onclick=\"jobShowTonusAlert()\""));
    EXPECT_LT(panel.find("id=\"currenttonus\""), panel.find("Что даст?"))
        << "the tonus stands before the panel, whose need is the first tonus after it";

    // One step of three is 33%, and the class carries the full tens of it: 3 here, 10 at 100%.
    EXPECT_TRUE(contains(step(), "<b class=\"job-percent-num-3\">33%</b>"));
    step();
    const std::string finished = step();
    EXPECT_TRUE(contains(finished, "<b class=\"job-percent-num-10\">100%</b>"));
    EXPECT_TRUE(contains(finished, "Задание выполнено!"));
    // The reward of 300 is paid with the last step, on top of the 1000 at the start.
    EXPECT_EQ(value("money"), "1300");
    EXPECT_EQ(value("questsfinished"), "1");

    // The finishing answer still shows 100%; only the page fetched afresh shows the next quest at
    // 0%.
    const std::string next = m_browser->get("/job/").body;
    EXPECT_TRUE(contains(next, "<b class=\"job-percent-num-0\">0%</b>"));
    EXPECT_TRUE(contains(next, "<span id=\"currenttonus\">0</span>"));
    // The three steps used up all 30 tonus, so a fourth is refused and not counted in
    // queststepsmade.
    EXPECT_TRUE(contains(step(), "Не хватает тонуса."));
    EXPECT_EQ(value("queststepsmade"), "3");

    set("advance=600");
    // 600 seconds are a sixth of an hour, and a sixth of 60 is 10.
    EXPECT_TRUE(contains(m_browser->get("/job/").body, "<span id=\"currenttonus\">10</span>"));
}

TEST_F(QuestsServerTest, TheTonusIsRestoredForTenOreOnceAGameDay)
{
    set("tonus=2&ore=9");
    EXPECT_TRUE(contains(m_browser->get("/job/").body, "data-restore=\"1\""));
    // 9 ore is one short. The refusal does not use up the day's restore, as the next try with 10
    // ore shows.
    EXPECT_TRUE(contains(m_browser->post("/job/tonus/", {}).body, "Не хватает руды."));
    set("ore=10");
    const std::string restored = m_browser->post("/job/tonus/", {}).body;
    // The tonus is filled to maxtonus, from 2 to 100, whatever was left of it.
    EXPECT_TRUE(contains(restored, "<span id=\"currenttonus\">100</span>"));
    EXPECT_TRUE(contains(restored, "data-restore=\"0\""));
    EXPECT_EQ(value("ore"), "0");
    set("ore=10");
    // There is ore enough again, so it is the day's limit that refuses, and tonusrestores stays at
    // 1.
    EXPECT_TRUE(contains(m_browser->post("/job/tonus/", {}).body, "Сегодня тонус уже"));
    EXPECT_EQ(value("tonusrestores"), "1");
    set("advance=86400");
    // 86400 seconds are one whole day, which brings the offer back.
    EXPECT_TRUE(contains(m_browser->get("/job/").body, "data-restore=\"1\""));
}

TEST_F(QuestsServerTest, TheWheelIsFreeOnceAGameDayThenCostsOre)
{
    const std::string wheel = m_browser->get("/casino/kubovich/").body;
    EXPECT_TRUE(contains(wheel, "id=\"push\""));
    EXPECT_TRUE(contains(wheel, "<span class=\"price\">- бесплатно</span>"));

    const std::string spun = m_browser->post("/casino/kubovich/push/", {}).body;
    EXPECT_TRUE(contains(spun, "Приз: "));
    // The answer to the free spin shows its prize together with the price of the following one.
    EXPECT_TRUE(contains(spun, "<span class=\"price\">- 20 руды</span>"));
    EXPECT_EQ(value("wheelspun"), "1");
    EXPECT_EQ(value("wheelspins"), "1");
    // A page fetched anew also no longer offers a free spin, so the change is in the game's state
    // and not just in the answer to the push.
    EXPECT_FALSE(contains(m_browser->get("/casino/kubovich/").body, "бесплатно</span>"));

    set("advance=86400");
    EXPECT_TRUE(contains(m_browser->get("/casino/kubovich/").body, "- бесплатно"));
}

} // namespace
} // namespace quor::practice::test
