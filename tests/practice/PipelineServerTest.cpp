// The oil pipeline as the server plays it: the way there from the menu, the valves with
// their ticks, the bribe-taker's fight and its result page, the pipeline's rest on game
// time with the offer to attack at once for honey, and the level it opens at.

#include "PracticeTestSupport.h"

namespace quor::practice::test {
namespace {

// Each test starts logged in at level 10 with three valves passed, so the bribe-taker of valve 4
// comes next. Health regeneration is 0, which keeps the health a fight takes readable afterwards,
// and a rest lasts 600 game seconds.
class PipelineServerTest : public PracticeTest {
protected:
    void SetUp() override
    {
        PracticeTest::SetUp();
        m_browser->logIn();
        set("level=10&money=1000&hp=1000&maxhp=1000&hpregen=0&valves=3&neftrest=600");
    }
    // The attack as the pipeline page's script sends it; the result page it leads to.
    Page attack()
    {
        // post does not follow redirects, so an answer without one is handed back as it is. A
        // redirect is followed wherever it leads: during a rest that is /neft/, not a fight's
        // page.
        const Page sent = m_browser->post("/neft/attack/", {});
        if (sent.status != 303)
            return sent;
        return m_browser->get(sent.location);
    }
};

TEST_F(PipelineServerTest, TheMenuLeadsToTverskayaAndOnToThePipeline)
{
    EXPECT_TRUE(contains(m_browser->get("/player/").body, "<a href=\"/tverskaya/\">Тверская</a>"));
    EXPECT_TRUE(contains(m_browser->get("/tverskaya/").body, "<a href=\"/neft/\">Нефтепровод</a>"));
    const std::string pipeline = m_browser->get("/neft/").body;
    EXPECT_TRUE(contains(pipeline, "<title>Нефтепровод</title>"));
    for (int valve = 1; valve <= 16; ++valve) {
        SCOPED_TRACE(valve);
        // The closing quote belongs to the search, or pulp1 would also be found inside pulp10 to
        // pulp16.
        const std::string tick = "<i class=\"icon-ok-tick pulp" + std::to_string(valve) + "\">";
        EXPECT_EQ(contains(pipeline, tick), valve <= 3);
        EXPECT_TRUE(contains(pipeline, "Вентиль " + std::to_string(valve) + "</li>"));
    }
    // The heading names the valve to fight for next, one past the three already passed.
    EXPECT_TRUE(contains(pipeline, "<h2>Вентиль 4</h2>"));
    EXPECT_TRUE(contains(pipeline, "onclick=\"neftAttack();\""));
    EXPECT_FALSE(contains(pipeline, "сразу - "));
}

TEST_F(PipelineServerTest, AWonFightPassesTheNextValveAndThePipelineRests)
{
    set("neftresults=W");
    const Page result = attack();
    EXPECT_TRUE(contains(result.body, "<title>Бой с взяточником</title>"));
    EXPECT_TRUE(contains(result.body,
        "<div class=\"winner\">Победитель: <b><b>Практик</b> <span "
        "class=\"level\">[10]</span></b>"))
        << result.body;
    // The W in neftresults scripts a win for the coming fight. Valve 4 then pays 400 money (1000
    // to 1400) and costs 150 health (1000 to 850).
    EXPECT_EQ(value("valves"), "4");
    EXPECT_EQ(value("money"), "1400");
    EXPECT_EQ(value("hp"), "850");
    EXPECT_EQ(value("neftfights"), "1");

    const std::string resting = m_browser->get("/neft/").body;
    EXPECT_TRUE(contains(resting, "<i class=\"icon-ok-tick pulp4\">"));
    EXPECT_TRUE(contains(resting, "Напасть сразу - 5 меда"));
    EXPECT_FALSE(contains(resting, "onclick=\"neftAttack();\""));
    // An attack while it rests is no fight.
    EXPECT_EQ(m_browser->post("/neft/attack/", {}).location, "/neft/");
    EXPECT_EQ(value("neftfights"), "1");

    set("advance=599");
    // After 599 of the 600 seconds the offer still stands; the next advance adds the last second
    // and ends the rest.
    EXPECT_TRUE(contains(m_browser->get("/neft/").body, "сразу - "));
    set("advance=1");
    const std::string open = m_browser->get("/neft/").body;
    EXPECT_FALSE(contains(open, "сразу - "));
    EXPECT_TRUE(contains(open, "<h2>Вентиль 5</h2>"));
}

TEST_F(PipelineServerTest, ALostFightNamesTheBribeTakerAndPassesNoValve)
{
    set("neftresults=L");
    const Page result = attack();
    EXPECT_TRUE(contains(result.body, "Победитель: <b><b>Казнокрад</b>"))
        << result.body; // valve 4's
    EXPECT_FALSE(contains(result.body, "<b><b>Практик"));
    // Losing takes 400 health, more than the 150 of the won fight, but no money, and valve 4 stays
    // next.
    EXPECT_EQ(value("valves"), "3");
    EXPECT_EQ(value("money"), "1000");
    EXPECT_EQ(value("hp"), "600");
}

TEST_F(PipelineServerTest, WithoutAScriptTheStrongerSideWins)
{
    // The bribe-taker of valve 4: 10 + 3 × 2 = 16 in each of seven, 112 in all.
    struct Case {
        int each; // the player's value of every characteristic
        bool wins;
    };
    // 16 in each of seven makes 112 against 112, a tie that goes to the player; 15 makes 105 and
    // loses.
    const Case cases[] = { { 16, true }, { 15, false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.each);
        // With neftrest=0 the first case's fight leaves no rest that would turn the second attack
        // away, and valves=3 puts both cases before the same bribe-taker.
        const std::string v = std::to_string(c.each);
        set("valves=3&neftrest=0&health=" + v + "&strength=" + v + "&dexterity=" + v
            + "&stamina=" + v + "&cunning=" + v + "&attentiveness=" + v + "&charisma=" + v);
        attack();
        EXPECT_EQ(value("valves"), c.wins ? "4" : "3");
    }
}

TEST_F(PipelineServerTest, HoneyEndsTheRestAtOnce)
{
    set("neftresults=L&honey=7");
    attack();
    m_browser->post("/neft/hurry/", {});
    // Ending the rest costs 5 honey, so 7 leaves 2.
    EXPECT_EQ(value("honey"), "2");
    EXPECT_TRUE(contains(m_browser->get("/neft/").body, "onclick=\"neftAttack();\""));

    // The refusal needs a second rest, which a fight starts whichever side wins. The 2 honey left
    // are less than 5, so nothing is taken.
    attack();
    const Page refused = m_browser->post("/neft/hurry/", {});
    EXPECT_TRUE(contains(refused.body, "Не хватает меда.")) << refused.body;
    EXPECT_EQ(value("honey"), "2");
}

TEST_F(PipelineServerTest, BelowLevelTenAndAfterTheLastValveThereIsNoBribeTaker)
{
    set("level=9");
    const std::string closed = m_browser->get("/neft/").body;
    EXPECT_TRUE(contains(closed, "Нефтепровод открыт с 10 уровня."));
    EXPECT_FALSE(contains(closed, "onclick=\"neftAttack();\""));
    // The attack is posted although the page shows no button for it: the server itself has to
    // refuse, and neftfights staying at 0 shows that it did.
    attack();
    EXPECT_EQ(value("neftfights"), "0");

    set("level=10&valves=16");
    const std::string done = m_browser->get("/neft/").body;
    EXPECT_TRUE(contains(done, "Все вентили пройдены."));
    EXPECT_TRUE(contains(done, "<i class=\"icon-ok-tick pulp16\">"));
    EXPECT_FALSE(contains(done, "onclick=\"neftAttack();\""));
    attack();
    EXPECT_EQ(value("neftfights"), "0");
}

TEST_F(PipelineServerTest, KeysAreCheckedAndAResetReturnsToTheScenario)
{
    // The valves values lie just outside 0 to 16, X is no fight result, and neftrest needs a
    // number.
    for (const char *bad : { "valves=17", "valves=-1", "neftresults=WX", "neftrest=x" }) {
        SCOPED_TRACE(bad);
        // The query goes straight to control, because set would fail the test on any status but
        // 200.
        EXPECT_EQ(m_browser->control(std::string("state?") + bad).status, 400);
    }
    EXPECT_EQ(m_browser->get("/neft/fight/1/").status, 200);
    EXPECT_TRUE(contains(m_browser->get("/neft/fight/x/").body, "Такого боя не было."));
    set("neftresults=WWL");
    EXPECT_EQ(value("neftresults"), "WWL");
    ASSERT_EQ(m_browser->control("reset").status, 200);
    // The reset goes back behind SetUp's values: valves reads 0, not 3, and an empty list of
    // results is described as "-".
    EXPECT_EQ(value("valves"), "0");
    EXPECT_EQ(value("neftresults"), "-");
}

} // namespace
} // namespace quor::practice::test
