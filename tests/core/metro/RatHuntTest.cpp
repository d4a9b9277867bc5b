// The rat hunt: when it runs instead of an ore search, the levels attacked, the search
// that finds nothing, and a page that never shows the metro title.
#include "MetroTestSupport.h"

#include "metro/RatHunt.h"

namespace quor::test {
namespace {

// A click on the search button starts a fake hunt of 30 seconds. Its outcome comes from rat, level
// and found, which a test sets beforehand.
class RatHuntTest : public MetroTest {
protected:
    RatHuntTest()
    {
        h.settings.SearchRat = true;
        h.settings.SearchRatLevelFrom = 3;
        h.settings.SearchRatLevelTo = 5;
        // The metro's hall; the hunt shows its countdown, then the rat.
        metro = Metro {};
        metro.title = QStringLiteral("Метро");
        metro.timer.clear();
        // A null chance leaves the chance line out altogether, where an empty string would still
        // print it.
        metro.chance = QString();
        onClick[QStringLiteral("metroSearchRat")] = [this] {
            metro.title = QStringLiteral("[00:01:00] Метро");
            // The rat block is on the page during the countdown too, but with the greeting
            // visible, so it must not be taken for a rat yet.
            metro.rat = Metro::WelcomeShown;
            metro.ratLevel.clear();
            // The outcome members are read when the timer fires, not when the button is clicked,
            // and showMetro() then changes the page in place.
            h.time.after(30000, [this] {
                metro.title = QStringLiteral("[00:00:00] Метро");
                metro.rat = rat;
                metro.ratLevel = level;
                metro.extra = found ? QString()
                                    : QStringLiteral("<P>Вы долго бродили по темным коридорам, "
                                                     "но так и не смогли найти крысомаху</P>");
                showMetro();
            });
        };
    }

    Metro::Rat rat = Metro::HiddenIdFirst;
    QString level = QStringLiteral("4");
    bool found = true;
};

TEST_F(RatHuntTest, RatsWithinTheLevelsAreAttackedOthersLeft)
{
    struct Case {
        QString level;
        int from;
        const char *click;
    };
    // Both ends of the range 3 to 5 are attacked, and 2 and 6 are left. An unreadable level counts
    // as 1: below a minimum of 3 it is left, and with the minimum at 1 it is attacked.
    const Case cases[] = {
        { QStringLiteral("3"), 3, "metroAttackRat" },
        { QStringLiteral("5"), 3, "metroAttackRat" },
        { QStringLiteral("2"), 3, "metroLeave2" },
        { QStringLiteral("6"), 3, "metroLeave2" },
        { QStringLiteral("?"), 3, "metroLeave2" }, // unreadable: level 1
        { QStringLiteral("?"), 1, "metroAttackRat" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level.toStdString() + " from " + std::to_string(c.from));
        clicks.clear();
        h.op.history.clear();
        level = c.level;
        // The previous hunt ended on the run-out title; the plain one brings the hall back, from
        // which a new hunt can start.
        metro.title = QStringLiteral("Метро");
        h.settings.SearchRatLevelFrom = c.from;
        EXPECT_EQ(goToMetro(), StepResult::NextPass);
        EXPECT_EQ(clicks, QStringList({ "metroSearchRat", c.click }));
        EXPECT_EQ(posted(QStringLiteral("Нападаем на крысомаху")),
            QString::fromLatin1(c.click) == QStringLiteral("metroAttackRat"));
    }
}

TEST_F(RatHuntTest, EitherStyleMarkerShowsTheRat)
{
    for (Metro::Rat shown : { Metro::HiddenStyleFirst, Metro::HiddenIdFirst }) {
        clicks.clear();
        rat = shown;
        metro.title = QStringLiteral("Метро");
        EXPECT_EQ(goToMetro(), StepResult::NextPass);
        EXPECT_EQ(clicks, QStringList({ "metroSearchRat", "metroAttackRat" }));
    }
}

TEST_F(RatHuntTest, HealthAtTheFightMinimumHuntsOnePointLowerSearchesOre)
{
    h.settings.MinPercentForFight = 70;
    // Health of 700 just meets the minimum of 70 percent and still allows a hunt. At 690 the bot
    // turns to ore, though the rat search is switched on.
    for (const auto &[hp, first] :
        { std::pair { 700, "metroSearchRat" }, std::pair { 690, "metroWork" } }) {
        SCOPED_TRACE(hp);
        clicks.clear();
        metro.title = QStringLiteral("Метро");
        metro.hp = hp;
        // An ore search ends at once on the plain title, with nothing to dig.
        goToMetro();
        // This must stop the test when nothing was clicked, because front() on an empty list is
        // undefined.
        ASSERT_FALSE(clicks.isEmpty());
        EXPECT_EQ(clicks.front(), QString::fromLatin1(first));
    }
}

TEST_F(RatHuntTest, NothingFoundLeavesInAFullRunAndSearchesAgainInTheMetroOnlyRun)
{
    // The countdown runs out with the greeting still visible and the "not found" text on the page,
    // so there is no rat to judge by level.
    found = false;
    rat = Metro::WelcomeShown;
    level.clear();
    EXPECT_EQ(goToMetro(), StepResult::NextPass);
    EXPECT_EQ(clicks, QStringList({ "metroSearchRat", "metroLeave2" }));
    EXPECT_TRUE(posted(QStringLiteral("Не удалось найти крысомаху")));

    clicks.clear();
    h.bot().run().setRunMode(RunMode::MetroOnly);
    int searches = 0;
    // The fixture's hook is copied before it is replaced, so the new one can choose the outcome
    // and then start the usual hunt.
    auto search = onClick[QStringLiteral("metroSearchRat")];
    onClick[QStringLiteral("metroSearchRat")] = [&, search] {
        // The first search finds nothing and the second finds a level 4 rat, which lies within 3
        // to 5. Hence two searches and then the attack, with no leaving in between.
        found = ++searches == 2;
        rat = found ? Metro::HiddenStyleFirst : Metro::WelcomeShown;
        level = QStringLiteral("4");
        // The text of the failed hunt would otherwise stay on the page while the next countdown
        // runs.
        metro.extra.clear();
        search();
    };
    metro.title = QStringLiteral("Метро");
    EXPECT_EQ(goToMetro(), StepResult::NextPass);
    EXPECT_EQ(clicks, QStringList({ "metroSearchRat", "metroSearchRat", "metroAttackRat" }));
}

TEST_F(RatHuntTest, ARatPageThatNeverShowsTheMetroTitleStillEnds)
{
    // The rat is shown while the title keeps a countdown that never runs out.
    onClick[QStringLiteral("metroSearchRat")] = [this] {
        // No timer is set here, so this title never changes and a wait for it to run out has to
        // give up by itself.
        metro.title = QStringLiteral("[00:05:00] Метро");
        metro.rat = Metro::HiddenIdFirst;
        metro.ratLevel = QStringLiteral("4");
    };
    // An hour of fake time is allowed, so a wait that is too long shows up in the bound below.
    h.time.setHorizon(h.time.nowMs() + 3600 * 1000);
    const qint64 start = h.time.nowMs();
    EXPECT_EQ(goToMetro(), StepResult::NextPass);
    EXPECT_EQ(clicks, QStringList({ "metroSearchRat", "metroAttackRat" }));
    // About RatHunt::TitlePolls polls of a second (and page loads).
    EXPECT_LT(h.time.nowMs() - start, (RatHunt::TitlePolls * 3 + 60) * 1000);
}

} // namespace
} // namespace quor::test
