// The patrol's and the job's pages as the bot reads them through the engine's page text:
// the patrol form reached with the bot's own actions (the length list read back by its
// name, the district carousel's script, arrow and field), the countdown's end, the
// magician's caravan and its money; the shift's form and countdown; the injury and its
// treatment with honey.

#include "PracticePages.h"
#include "patrol/PatrolPage.h"

namespace quor::practice::test {
namespace {

// Every test starts logged in with full health and 1000 in money, enough for a patrol to be
// accepted; the refusal test lowers one of them at a time.
class PatrolJobPages : public PracticePages {
protected:
    void SetUp() override
    {
        PracticePages::SetUp();
        logIn();
        setState("hp", "1000");
        setState("maxhp", "1000");
        setState("money", "1000");
    }
    // What the patrol does on the alleys' page: district, length, the form.
    void sendPatrol(int district, int length)
    {
        // A fatal check in this helper leaves only the helper, not the test that called it, so the
        // caller's own checks still run afterwards.
        actions.ClickOnLink(QStringLiteral("alley"));
        const QString list = PatrolPage::LengthListName(driver.PageText());
        ASSERT_EQ(list, QStringLiteral("time")) << text();
        ASSERT_TRUE(driver.PageText().contains(PatrolPage::DistrictMarker(district))) << text();
        const QString number = QString::number(district);
        // For district 18 this runs alleyInitCarousel(18).
        EXPECT_TRUE(driver.execScript(QStringLiteral("alleyInitCarousel(") + number + u')'));
        actions.ClickOnLinkIDWithOutDelay(QStringLiteral("region-choose-arrow-right"));
        // Written after the arrow's click, so the form sends this number wherever the arrow has
        // moved the carousel.
        actions.WriteInField(QStringLiteral("region"), number);
        // The index counts from 0 and is not a number of minutes: index 2 gives the 30 minutes
        // checked in the first test.
        actions.SelectOptionIndex(list, length);
        actions.ClickOnDiv(QStringLiteral("#patrolForm"));
    }
    // Takes a plain function pointer, so callers put a + before their lambdas: it converts them to
    // pointers, and T can't be deduced from a lambda itself.
    template <typename T> T state(T (*read)(const GameState &))
    {
        return game.server.withState([read](GameState &s) { return read(s); });
    }
};

TEST_F(PatrolJobPages, PatrolFormTakesTheDistrictAndLengthAndItsCountdownRunsOut)
{
    // At a thousandth of the normal speed the countdown stands nearly still, so the page can be
    // compared with the full 30 minutes, or 1800 seconds.
    setState("speed", "0.001");
    sendPatrol(18, 2);
    EXPECT_EQ(state(+[](const GameState &s) { return s.patrol.lastDistrict; }), 18);
    EXPECT_EQ(state(+[](const GameState &s) { return s.patrol.lastMinutes; }), 30);
    EXPECT_TRUE(has(">Улизнуть с патрулирования<")) << text();
    EXPECT_TRUE(has("<TITLE>[00:30:00] Закоулки</TITLE>")) << text();
    EXPECT_TRUE(has("Патрулирование: <SPAN id=patrol class=value timer=\"1800\">")) << text();
    EXPECT_FALSE(PatrolPage::PatrolLineRunOut(driver.PageText()));

    // Now the clock runs fast and a short patrol is set on the server. The page has to be opened
    // again to get its countdown, which the page's script then takes to -1.
    setState("speed", "4");
    setState("patrolling", "2");
    actions.ClickOnLink(QStringLiteral("alley"));
    EXPECT_TRUE(waitFor("id=patrol class=value timer=\"-1\"", 10)) << text();
    EXPECT_TRUE(has("<TITLE>[00:00:00] Закоулки</TITLE>")) << text();
    EXPECT_TRUE(PatrolPage::PatrolLineRunOut(driver.PageText())) << text();
}

TEST_F(PatrolJobPages, MagicianLeadsToTheCaravanWhoseMoneyIsRead)
{
    setState("caravan", "1");
    setState("caravanmoney", "1500");
    sendPatrol(2, 0);
    EXPECT_TRUE(has("<P rw=\"true\">Ваши действия привлекли уличного мага Акакия Фокусова"))
        << text();
    actions.ClickOnLinkHREF(QStringLiteral("desert"));
    actions.ClickOnDiv(QStringLiteral("desert/rob"));
    EXPECT_TRUE(has("и заработали <SPAN class=tugriki>1,500</SPAN>")) << text();
    // The page writes the sum as 1,500 and the reader gives it without the comma.
    EXPECT_EQ(PatrolPage::CaravanMoney(driver.PageText()), 1500);
    // The patrol itself costs 10, so 2490 remain.
    EXPECT_EQ(player().money, 1000 - 10 + 1500);
}

TEST_F(PatrolJobPages, RefusalsShowTheirMarkers)
{
    // 5 is less than the 10 a patrol costs.
    setState("money", "5");
    sendPatrol(2, 0);
    EXPECT_TRUE(has("У вас не хватает денег на свисток. А без свистка от")) << text();
    // The money is restored before the health is lowered, so only the health can cause the second
    // refusal.
    setState("money", "1000");
    setState("hp", "100");
    sendPatrol(2, 0);
    EXPECT_TRUE(has("У вас слишком мало здоровья.<BR")) << text();
    // The plain title, without a countdown, shows that no patrol began.
    EXPECT_TRUE(has("<TITLE>Закоулки</TITLE>"));
}

TEST_F(PatrolJobPages, ShiftFormAndItsCountdownToTheEnd)
{
    // At this speed a game hour passes in one second, so a shift of hours ends while the test
    // waits.
    setState("speed", "3600");
    actions.ClickOnLink(QStringLiteral("square"));
    actions.ClickOnLinkHREF(QStringLiteral("aurbu"));
    actions.SelectOptionIndex(QStringLiteral("time"), 1);
    actions.ClickOnDiv(QStringLiteral("#workForm"));
    // Only the end of the title is compared, as the time before it is already running down.
    EXPECT_TRUE(has("] ШаурБургерс</TITLE>")) << text();
    EXPECT_EQ(state(+[](const GameState &s) { return s.job.shifts; }), 1);
    EXPECT_TRUE(waitFor("[00:00:00] ШаурБургерс", 10)) << text();
}

TEST_F(PatrolJobPages, InjuryOnTheCharacterPageIsTreatedAtHomeForHoney)
{
    setState("injury", "1");
    setState("honey", "1234");
    actions.ClickOnLink(QStringLiteral("pers"));
    EXPECT_TRUE(has(">Травма</H2>")) << text();
    // Read before the treatment, so it is the full amount set above.
    EXPECT_EQ(readOwn([](CharacterReader &r) { r.GetMed(); }).Honey, 1234);
    actions.ClickOnLink(QStringLiteral("home"));
    // Following this link is the treatment itself; no form comes after it.
    actions.ClickOnLinkHREF(QStringLiteral("home/travma"));
    EXPECT_FALSE(state(+[](const GameState &s) { return s.job.injured; }));
    // The text in hand is that of the home page, where the injury's heading could be missing
    // anyway, so the character page is opened again.
    actions.ClickOnLink(QStringLiteral("pers"));
    EXPECT_FALSE(has(">Травма</H2>"));
}

} // namespace
} // namespace quor::practice::test
