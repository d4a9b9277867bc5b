// The ore search: the wait, the pause, the dig-or-leave threshold, the ore counted, the
// rats met after a search, the break event and the car raid.
#include "MetroTestSupport.h"

#include "metro/MetroPage.h"

namespace quor::test {
namespace {

// The tests enter the wait directly on the metro page, so the clicks recorded are those of the
// wait and of what follows it, without the way from the square.
class OreSearchTest : public MetroTest {
protected:
    StepResult waitHere()
    {
        showMetro();
        // The bot must have read the metro page before the wait starts, since show() only changes
        // what the game displays.
        h.bot().page().GetHTMLCode();
        return h.bot().metro().WaitOreSearchEnd();
    }
};

TEST_F(OreSearchTest, DigsFromTheThresholdOnAndLeavesOrSearchesAgainBelowIt)
{
    struct Case {
        const char *name;
        QString chance;
        QString title;
        QStringList clicks;
        bool notified; // "Слишком маленькая вероятность"
    };
    // The two titles decide what follows a poor chance: the plain one means leaving, the run-out
    // countdown means another search.
    const QString plain = QStringLiteral("Метро");
    const QString runOut = QStringLiteral("[00:00:00] Метро");
    // The threshold is 50 and counts as good enough. In the third row 49 leads to a new search,
    // whose hook raises the chance to 80, so the dig follows. A chance that is empty or not a
    // number does not hold the bot back from digging.
    const Case cases[] = {
        { "at the threshold: dig", QStringLiteral("50"), plain, { "metroDig" }, false },
        { "one below, plain title: leave", QStringLiteral("49"), plain, { "metroLeave" }, true },
        { "one below, search title: search again", QStringLiteral("49"), runOut,
            { "metroWork", "metroDig" }, false },
        { "unreadable: dig", QStringLiteral("abc"), plain, { "metroDig" }, false },
        { "empty: dig", QString(""), plain, { "metroDig" }, false },
    };
    h.settings.MinProcentForDigInMine = 50;
    // Flag 1 gives a popup, which is where the notice about the low chance is looked for.
    h.settings.FlagIfFinishedWorkOnMine = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        h.op.popups.clear();
        // The hooks change the page state, so each case starts from the defaults before its own
        // title and chance are set.
        metro = Metro {};
        metro.title = c.title;
        metro.chance = c.chance;
        // A new search finds a good spot, and the plain title ends the work.
        onClick[QStringLiteral("metroWork")] = [this] {
            metro.chance = QStringLiteral("80");
            metro.title = QStringLiteral("Метро");
        };
        EXPECT_EQ(waitHere(), StepResult::NextPass);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(
            h.op.popups.contains(QStringLiteral("\r\rСлишком маленькая вероятность")), c.notified);
    }
}

TEST_F(OreSearchTest, ADigCountsItsOreAndNotifiesWithTheTextAsShown)
{
    // The count and the text are kept apart: an unreadable amount adds 0 but is still shown as the
    // page has it.
    struct Case {
        const char *name;
        QString dig; // the page after the dig
        int counted;
        QString line;
    };
    const Case cases[] = {
        { "three", dugLine(QStringLiteral("3")), 3, QStringLiteral("Добыто руды: 3") },
        { "unreadable", dugLine(QStringLiteral("много")), 0, QStringLiteral("Добыто руды: много") },
        { "nothing", QStringLiteral("<P class=fail>Ничего не нашли</P>"), 0,
            QStringLiteral("Не удалось добыть руду") },
    };
    // Flag 3 asks for both the popup and the sound, so one of each is expected.
    h.settings.FlagIfFinishedWorkOnMine = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 10 shows that the dig is added to the earlier ore and does not replace it:
        // 3 found gives 13.
        h.statistics.metroOre = 10;
        h.statistics.refresh();
        h.op.popups.clear();
        h.op.sounds = 0;
        metro = Metro {};
        metro.title = QStringLiteral("Метро");
        // The result line appears only once the button is clicked, so the amount has to be read
        // from the page after the dig.
        onClick[QStringLiteral("metroDig")] = [this, dig = c.dig] { metro.dig = dig; };
        EXPECT_EQ(waitHere(), StepResult::NextPass);
        EXPECT_EQ(h.statistics.metroOre, 10 + c.counted);
        EXPECT_EQ(h.statistics.totalOre(), 10 + c.counted);
        EXPECT_TRUE(posted(c.line));
        EXPECT_EQ(h.op.popups, QStringList { QStringLiteral("\r\r") + c.line });
        EXPECT_EQ(h.op.sounds, 1);
    }
}

TEST_F(OreSearchTest, AfterADigTheBotSearchesAgainUntilThePlainTitle)
{
    int digs = 0;
    // The run-out title stays for two digs, and each time the bot searches again. The third dig
    // brings the plain title, which ends the work, so there are three digs but only two new
    // searches.
    onClick[QStringLiteral("metroDig")] = [this, &digs] {
        metro.dig = dugLine(QStringLiteral("1"));
        if (++digs == 3)
            metro.title = QStringLiteral("Метро");
    };
    EXPECT_EQ(waitHere(), StepResult::NextPass);
    EXPECT_EQ(
        clicks, QStringList({ "metroDig", "metroWork", "metroDig", "metroWork", "metroDig" }));
    EXPECT_EQ(h.statistics.metroOre, 3);
    // One line for each wait: the one at the start and one after each of the two new searches.
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Ждем окончания поиска руды.")), 3);
}

TEST_F(OreSearchTest, TheWaitPollsUntilTheSearchIsOverThenPausesAsSet)
{
    struct Case {
        const char *name;
        std::function<void(Metro &)> over;
    };
    // Each row changes one sign of a finished search and leaves the others as they were during it,
    // so each sign has to be enough by itself.
    const Case cases[] = {
        { "title run out", [](Metro &m) { m.title = QStringLiteral("[00:00:00] Метро"); } },
        { "plain title", [](Metro &m) { m.title = QStringLiteral("Метро"); } },
        { "chance filled", [](Metro &m) { m.chance = QStringLiteral("70"); } },
        { "rat shown",
            [](Metro &m) {
                m.rat = Metro::HiddenIdFirst;
                m.ratLevel = QStringLiteral("3");
            } },
    };
    // Equal bounds leave 7 as the only possible pause, which makes the timing predictable and lets
    // the draw be recognised below.
    h.settings.DelayForAfterSearchCrystals = 7;
    h.settings.DelayForAfterSearchCrystalsTo = 7;
    // With 1 the bot flees from the rat, so the last row ends without a fight.
    h.settings.IfRat = 1;
    // The plain title after the dig keeps the bot from starting another search, which would add to
    // the measured time.
    onClick[QStringLiteral("metroDig")] = [this] { metro.title = QStringLiteral("Метро"); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        metro = Metro {};
        metro.title = QStringLiteral("[00:04:00] Метро");
        metro.timer = QStringLiteral("240");
        metro.chance = QString(""); // the chance line, still empty
        const qint64 start = h.time.nowMs();
        h.time.after(20000, [this, &c] {
            c.over(metro);
            showMetro();
        });
        // Draws from earlier cases would otherwise let the search for the pause succeed without a
        // new one.
        h.rng.clearDraws();
        EXPECT_EQ(waitHere(), StepResult::NextPass);
        // Polls of 3 s: the change is seen at the first poll after 20 s, then 7 s.
        EXPECT_GE(h.time.nowMs() - start, 21000 + 7000);
        // Polls fall at 18, 21 and 24 seconds, so the change made at 20 is seen at about 21. The
        // upper bound of 37 seconds allows for one later poll, a second more of pause and 5
        // seconds of page loads.
        EXPECT_LT(h.time.nowMs() - start, 24000 + 8000 + 5000);
        ASSERT_FALSE(h.rng.draws().empty());
        bool pause = false;
        // Other random draws may be made on the way, so the pause is looked for among them and not
        // at a fixed position.
        for (const auto &draw : h.rng.draws())
            pause = pause || (draw.lo == 7 && draw.hi == 7 && draw.value == 7);
        EXPECT_TRUE(pause);
        EXPECT_TRUE(posted(QStringLiteral("Активирована задержка после поиска руды.")));
    }
}

TEST_F(OreSearchTest, ARatAfterTheSearchIsAttackedOrFledOrOnlyLogged)
{
    struct Case {
        int ifRat;
        QStringList clicks;
    };
    // With 0 the rat is attacked, with 1 the bot flees, and with 2 it does nothing but log the
    // meeting. In none of these does it go on to dig, although the page shows a chance.
    for (const Case &c :
        { Case { 0, { "metroAttackRat" } }, Case { 1, { "metroLeave2" } }, Case { 2, {} } }) {
        SCOPED_TRACE(c.ifRat);
        clicks.clear();
        h.op.history.clear();
        h.settings.IfRat = quint8(c.ifRat);
        metro = Metro {};
        metro.rat = Metro::HiddenStyleFirst;
        metro.ratLevel = QStringLiteral("4");
        EXPECT_EQ(waitHere(), StepResult::NextPass);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_TRUE(posted(QStringLiteral("Встретили Крысомаху")));
    }
}

TEST_F(OreSearchTest, TheBreakEventEndsThePassAtOnceWithoutThePause)
{
    // The countdown, title and empty chance all say that the search is still running, so only the
    // break event can end the wait.
    metro.timer = QStringLiteral("120");
    metro.title = QStringLiteral("[00:02:00] Метро");
    metro.chance = QString("");
    metro.extra = QStringLiteral("<H1>Все сломалось!</H1><A href=\"/metro/left/\">Улизнуть, пока "
                                 "не заметили</A>");
    EXPECT_EQ(waitHere(), StepResult::NextPass);
    // The bot leaves by the link in the event's own markup, not by the metro's leave button.
    EXPECT_EQ(h.site.visits(Left), 1);
    EXPECT_FALSE(posted(QStringLiteral("Активирована задержка после поиска руды.")));
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(OreSearchTest, ACarRaidDueDuringTheWaitRunsAndEndsThePass)
{
    metro.timer = QStringLiteral("600");
    metro.title = QStringLiteral("[00:10:00] Метро");
    metro.chance = QString("");
    int raids = 0;
    // The raid's check and action are replaced by hooks. The check turns true once the fake clock
    // passes 10 seconds, well inside the 600-second search, so it has to be asked again during the
    // wait.
    h.bot().state().carRaid.CheckBombCar = [this] { return h.time.nowMs() > 10000; };
    h.bot().state().carRaid.GoToBombCar = [&raids] {
        ++raids;
        return StepResult::NextPass;
    };
    EXPECT_EQ(waitHere(), StepResult::NextPass);
    EXPECT_EQ(raids, 1);
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(OreSearchTest, StopDuringTheWaitEndsTheRun)
{
    metro.timer = QStringLiteral("600");
    metro.title = QStringLiteral("[00:10:00] Метро");
    metro.chance = QString("");
    // The stop comes 30 seconds into a search of 600. The result must be EndOfRun, not NextPass,
    // or the caller would start another pass.
    h.stopAt(h.time.nowMs() + 30000);
    EXPECT_EQ(waitHere(), StepResult::EndOfRun);
    EXPECT_TRUE(clicks.isEmpty());
}

TEST(MetroPageTest, ARatIsFoundByEitherStyleMarker)
{
    struct Case {
        const char *name;
        QString text;
        bool shown;
    };
    // The rat counts as shown when the no-rat greeting itself is hidden, in either attribute
    // order. In the last row the hidden style belongs to a neighbouring element, so a search for
    // the style alone would wrongly report a rat.
    const Case cases[] = {
        { "style first", QStringLiteral("<DIV style=\"DISPLAY: none\" id=welcome-no-rat>"), true },
        { "id first", QStringLiteral("<DIV id=welcome-no-rat style=\"DISPLAY: none\">"), true },
        { "welcome shown", QStringLiteral("<DIV id=welcome-no-rat>"), false },
        { "other element hidden",
            QStringLiteral("<DIV id=welcome style=\"DISPLAY: none\"><DIV id=welcome-no-rat>"),
            false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MetroPage::ratShown(c.text), c.shown);
    }
}

TEST(MetroPageTest, ValuesAreReadAsShownWithTheirFallbacks)
{
    using namespace MetroPage;
    EXPECT_EQ(oreChance(QStringLiteral("<B id=ore_chance>37%</B>")).value, 37);
    // An empty element gives no value instead of 0, so a caller can tell "not shown yet" from a
    // real chance of zero.
    EXPECT_EQ(oreChance(QStringLiteral("<B id=ore_chance></B>")).value, std::nullopt);
    EXPECT_EQ(ratLevel(QStringLiteral("<SPAN id=ratlevel>12</SPAN>")).value, 12);
    EXPECT_EQ(ratLevel(QStringLiteral("<SPAN id=ratlevel></SPAN>")).value, std::nullopt);
    // The icon element stands between the opening tag and the number, and the reading has to skip
    // it.
    const Reading dug = dugAmount(QStringLiteral(
        "<P class=success>Раскопка была успешной, найдено <SPAN class=ruda><I></I>5</SPAN></P>"));
    EXPECT_EQ(dug.text, QStringLiteral("5"));
    EXPECT_EQ(dug.value, 5);
}

} // namespace
} // namespace quor::test
