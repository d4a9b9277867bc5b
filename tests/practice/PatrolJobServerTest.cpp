// The patrol and the fast-food job as the server plays them: the patrol form's district
// and length, its refusals, its countdown on game time, the magician's caravan; the shift
// and its pay; the injury and its treatment with honey.

#include "PracticeTestSupport.h"

namespace quor::practice::test {
namespace {

class PatrolJobServerTest : public PracticeTest {
protected:
    // The tests' sums start from these round figures: 1000 in money becomes 990 after a patrol or
    // 1120 after a shift, and the health limit is reckoned from 1000.
    void SetUp() override
    {
        PracticeTest::SetUp();
        m_browser->logIn();
        set("rest=0&money=1000&hp=1000&maxhp=1000");
    }
    // Sends the values as given, without looking at what the form offers, so a test can ask for a
    // district that is not on the list.
    Page patrol(const std::string &minutes, const std::string &region)
    {
        return m_browser->post("/alley/patrol/", { { "time", minutes }, { "region", region } });
    }
};

TEST_F(PatrolJobServerTest, PatrolGoesToTheChosenDistrictForTheChosenLengthOfGameTime)
{
    const std::string offer = m_browser->get("/alley/").body;
    EXPECT_TRUE(contains(offer, "<select name=\"time\">"));
    EXPECT_TRUE(contains(offer, "<option value=\"120\">120 минут</option>"));
    EXPECT_TRUE(contains(offer, "<div class=\"region hidden\"><i class=\"icon region18\"></i>"));
    EXPECT_TRUE(contains(offer, "id=\"region-choose-arrow-right\""));

    // 30 minutes are 1800 game seconds; the title and the countdown must both show them as
    // 00:30:00.
    const Page sent = patrol("30", "18");
    EXPECT_TRUE(contains(sent.body, "<title>[00:30:00] Закоулки</title>"));
    EXPECT_TRUE(
        contains(sent.body, "<span id=\"patrol\" class=\"value\" timer=\"1800\">00:30:00</span>"));
    EXPECT_TRUE(contains(sent.body, ">Улизнуть с патрулирования<"));
    EXPECT_FALSE(contains(sent.body, "searchForm")) << "no fights while patrolling";
    EXPECT_EQ(value("patrols"), "1");
    EXPECT_EQ(value("lastdistrict"), "18");
    EXPECT_EQ(value("lastminutes"), "30");
    // The patrol costs 10, taken when it starts.
    EXPECT_EQ(value("money"), "990");

    set("advance=1799");
    // 1800 - 1799 leaves one second, so the patrol is still on. The next single second ends it,
    // which pins the end to the exact moment.
    EXPECT_TRUE(contains(m_browser->get("/alley/").body, "<title>[00:00:01] Закоулки</title>"));
    set("advance=1");
    const std::string after = m_browser->get("/alley/").body;
    EXPECT_TRUE(contains(after, "<title>Закоулки</title>"));
    EXPECT_TRUE(contains(after, ">10 минут</option>"));
}

// Only districts 1 and 5 are open, with 5 as the base. The form shows the base one and keeps the
// other hidden, and a request for 18 is not refused but sent to 5.
TEST_F(PatrolJobServerTest, DistrictOfTheOtherSideTakesTheBaseOne)
{
    set("districts=1,5&basedistrict=5");
    const std::string offer = m_browser->get("/alley/").body;
    EXPECT_TRUE(contains(offer, "<div class=\"region hidden\"><i class=\"icon region1\"></i>"));
    EXPECT_TRUE(contains(offer, "<div class=\"region\"><i class=\"icon region5\"></i>"));
    EXPECT_FALSE(contains(offer, "region18"));
    patrol("20", "18");
    EXPECT_EQ(value("lastdistrict"), "5");
}

TEST_F(PatrolJobServerTest, PatrolIsRefusedWithoutMoneyForTheWhistleOrWithTooLittleHealth)
{
    struct Case {
        const char *state;
        const char *notice;
    };
    // Each row lies just below its limit: 9 in money against a whistle for 10, and 199 health
    // where 20 percent of 1000 is 200. Money and health are restored before each row, so the
    // second refusal cannot stem from the first row's empty purse.
    const Case cases[] = {
        { "money=9&whistle=10", "У вас не хватает денег на свисток. А без свистка от" },
        { "hp=199&patrolminhp=20", "У вас слишком мало здоровья.<br>" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        set("money=1000&hp=1000");
        set(c.state);
        const Page answer = patrol("10", "1");
        EXPECT_TRUE(contains(answer.body, c.notice));
        EXPECT_TRUE(contains(answer.body, "<title>Закоулки</title>"));
        // A refusal must not count as a patrol.
        EXPECT_EQ(value("patrols"), "0");
    }
}

TEST_F(PatrolJobServerTest, MagicianPointsToOneCaravanWhoseMoneyHasAThousandsSeparator)
{
    set("caravan=1&caravanmoney=1500");
    const Page sent = patrol("10", "1");
    EXPECT_TRUE(contains(
        sent.body, "<p rw=\"true\">Ваши действия привлекли уличного мага Акакия Фокусова."));
    EXPECT_TRUE(contains(sent.body, "href=\"/desert/\""));
    // The pages are compared in raw form, so the apostrophes of the script call have to be written
    // as entities.
    EXPECT_TRUE(
        contains(m_browser->get("/desert/").body, "desertRob(this, &#39;/desert/rob/&#39;)"));

    const Page robbed = m_browser->post("/desert/rob/", { { "caravan", "1" } });
    EXPECT_TRUE(contains(robbed.body, "и заработали <span class=\"tugriki\">1,500</span>"));
    // 1000 less 10 for the patrol plus 1500 from the caravan. The comma belongs to the page only;
    // the state keeps a plain number.
    EXPECT_EQ(value("money"), "2490");
    // The caravan can be robbed once: a repeated post gets a notice and leaves the money as it
    // was.
    EXPECT_TRUE(contains(m_browser->post("/desert/rob/", {}).body, "Караван уже ушел."));
    EXPECT_EQ(value("money"), "2490");

    set("patrolling=0");
    // The first patrol is ended by hand just before, so this one can start; the magician stays
    // away because the only caravan has been used.
    EXPECT_FALSE(contains(patrol("10", "1").body, "уличного мага")) << "one caravan only";
}

TEST_F(PatrolJobServerTest, ShiftRunsOnGameTimeAndPaysWhenItHasRunOut)
{
    EXPECT_TRUE(
        contains(m_browser->get("/square/").body, "<a href=\"/shaurburgers/\">ШаурБургерс</a>"));
    const std::string form = m_browser->get("/shaurburgers/").body;
    EXPECT_TRUE(contains(form, "<form id=\"workForm\""));
    EXPECT_TRUE(contains(form, "<select name=\"time\">"));
    EXPECT_TRUE(contains(form, ">8 часов</option>"));
    EXPECT_TRUE(contains(form, "sendForm(&#39;#workForm&#39;, this)"));

    set("jobpay=60");
    const Page shift = m_browser->post("/shaurburgers/work/", { { "time", "2" } });
    EXPECT_TRUE(contains(shift.body, "<title>[02:00:00] ШаурБургерс</title>"));
    // A running shift blocks fights in the alley.
    EXPECT_TRUE(contains(m_browser->post("/alley/search/", { { "type", "equal" } }).body,
        "Вы заняты работой и не можете сейчас "));
    set("advance=7199");
    // One second before the end of the two hours, 7200 seconds, nothing has been paid: the pay
    // comes as a whole and not bit by bit.
    EXPECT_EQ(value("money"), "1000");
    set("advance=1");
    EXPECT_TRUE(contains(m_browser->get("/shaurburgers/").body, "<title>ШаурБургерс</title>"));
    // Two hours at 60 each give 120 on top of 1000.
    EXPECT_EQ(value("money"), "1120");
    EXPECT_EQ(value("shifts"), "1");
}

TEST_F(PatrolJobServerTest, InjuryShowsOnTheCharacterPageAndHoneyTreatsIt)
{
    set("injury=1&honey=5");
    const std::string character = m_browser->get("/player/").body;
    EXPECT_TRUE(contains(character, "<h2>Травма</h2>"));
    EXPECT_TRUE(contains(character, "title=\"Меда: 5\""));
    EXPECT_TRUE(contains(character, "<a class=\"home\" href=\"/home/\">"));
    EXPECT_TRUE(contains(m_browser->get("/home/").body, "href=\"/home/travma/\""));
    // Opening this address is already the treatment; no form is posted. It takes 5 honey, exactly
    // what the player has.
    m_browser->get("/home/travma/");
    EXPECT_EQ(value("injury"), "0");
    EXPECT_EQ(value("honey"), "0");
    EXPECT_FALSE(contains(m_browser->get("/player/").body, "Травма</h2>"));

    set("injury=1&honey=4");
    // With one honey too few the treatment is refused and the injury stays.
    EXPECT_TRUE(contains(m_browser->get("/home/travma/").body, "Не хватает меда."));
    EXPECT_EQ(value("injury"), "1");
}

} // namespace
} // namespace quor::practice::test
