// The fast-food job and the injuries on the fake game: the shift's road and wait, the
// job step's money threshold, the injury's treatment, metro or shift, and the job-only
// run mode.
#include "BotHarness.h"
#include "FightPages.h"

#include <gtest/gtest.h>

namespace quor::test {
namespace {

const QString Square = QStringLiteral("http://game.test/square/");
const QString Restaurant = QStringLiteral("http://game.test/shaurburgers/");
const QString Work = QStringLiteral("http://game.test/shaurburgers/work/");
const QString Home = QStringLiteral("http://game.test/home/");
const QString Treatment = QStringLiteral("http://game.test/home/travma/");

// Puts the title first and the body second, the reverse of with(), because many pages here need
// little more than a title.
QString titled(const QString &title, const QString &body = {})
{
    FightPages::Page p = FightPages::with(body, title);
    return FightPages::page(p);
}

// Most tests call one step of the job directly, after openCharacterPage() has put the bot where a
// pass would have left it. From there the way leads over the square to the restaurant, whose form
// opens the work page. The title of that page carries the shift's countdown, and shiftTitle
// decides what it says: with [00:00:00] the shift is over at once.
class JobTest : public ::testing::Test {
protected:
    JobTest()
    {
        h.site.page(Square,
            titled(QStringLiteral("Площадь"),
                QStringLiteral("<UL><LI><A href=\"/alley/\">Закоулки</A></LI>"
                               "<LI><A href=\"/shaurburgers/\">ШаурБургерс</A></LI></UL>")));
        h.site.page(Restaurant,
            titled(QStringLiteral("ШаурБургерс"),
                QStringLiteral("<FORM id=workForm action=/shaurburgers/work/ method=post>"
                               "<SELECT name=time><OPTION value=1>1 час</OPTION>"
                               "<OPTION value=2>2 часа</OPTION><OPTION value=3>3 часа</OPTION>"
                               "<OPTION value=4>4 часа</OPTION><OPTION value=5>5 часов</OPTION>"
                               "<OPTION value=6>6 часов</OPTION><OPTION value=7>7 часов</OPTION>"
                               "<OPTION value=8>8 часов</OPTION></SELECT></FORM>"
                               "<DIV class=button onclick=\"sendForm('#workForm', this)\">"
                               "Работать</DIV>")));
        // The title is read at each request, so a change of shiftTitle shows the next time the
        // page is loaded.
        h.site.handle(Work, [this](const FakeSite::Request &) {
            return FakeSite::Page { titled(shiftTitle, QStringLiteral("<P>Вы работаете.</P>")) };
        });
        h.site.onclick(QStringLiteral("#workForm"), Work);
        h.site.page(Home,
            titled(QStringLiteral("Дом"),
                QStringLiteral("<A href=\"/home/travma/\">Вылечить травму за 5 меда</A>")));
        h.site.page(
            Treatment, titled(QStringLiteral("Дом"), QStringLiteral("<P>Травма вылечена.</P>")));
        // Both ends of the range are 3, so the pause after a shift has a known length and can be
        // found among the random draws as 3 to 3.
        h.settings.DelayForEndWork = 3;
        h.settings.DelayForEndWorkTo = 3;
        character.level = 7;
    }

    // The character page with the way to the square.
    QString characterPage() const
    {
        GamePages::CharacterValues values = character;
        values.extra = QStringLiteral("<A href=\"/square/\">square</A>") + values.extra;
        return GamePages::characterPage(values);
    }
    // The character page, as the refresh of a pass leaves it.
    void openCharacterPage()
    {
        h.site.page(GamePages::Player, characterPage());
        h.bot().page().GoToUrl(GamePages::Player);
        h.bot().page().GetHTMLCode();
        h.bot().reader().GetGold();
        h.bot().reader().GetLevel();
        h.game.clearLog();
    }
    // The shift's countdown runs out `ms` from now.
    void shiftEndsIn(qint64 ms)
    {
        shiftTitle = QStringLiteral("[00:59:59] ШаурБургерс");
        h.time.at(h.time.nowMs() + ms, [this] {
            shiftTitle = QStringLiteral("[00:00:00] ШаурБургерс");
            h.game.show(Work);
        });
    }
    bool posted(const char *line) const { return h.op.history.contains(QString::fromUtf8(line)); }
    // An injury as the character page shows it: the honey in stock, the heading and the link home,
    // where the treatment is offered.
    static QString injury(int honey)
    {
        return QStringLiteral("<SPAN class=med title=\"Меда: %1\">%1</SPAN><H2>Травма</H2>"
                              "<A class=home href=\"/home/\">дома</A>")
            .arg(honey);
    }

    BotHarness h;
    GamePages::CharacterValues character;
    QString shiftTitle = QStringLiteral("[00:00:00] ШаурБургерс");
};

// The chosen 7 hours are seen in the form, while the wait follows the title, which here runs out
// after 60 seconds. The history is compared from the line about taking the job to its end, so an
// extra or misplaced line fails the test.
TEST_F(JobTest, ShiftTakesTheChosenLengthWaitsForTheTitleAndPauses)
{
    h.settings.TimeWorkInShayrb = 7;
    h.settings.FlagIfFinishedWorkOnFarm = 1;
    openCharacterPage();
    shiftEndsIn(60000);
    const qint64 start = h.time.nowMs();
    EXPECT_EQ(h.bot().job().StartShift(), StepResult::NextPass);
    EXPECT_EQ(h.site.visits(Restaurant), 1);
    EXPECT_TRUE(h.game.log().contains(QStringLiteral("select time=7")));
    EXPECT_GE(h.site.visits(Work), 1);
    EXPECT_EQ(h.op.history.mid(
                  h.op.history.indexOf(QStringLiteral("Устраиваемся на работу в шаурбургерс"))),
        QStringList({ QStringLiteral("Устраиваемся на работу в шаурбургерс"),
            QStringLiteral("Ожидание завершения рабочей смены"),
            QStringLiteral("Работа в шаурбургерсе завершена"),
            QStringLiteral("Активирована задержка при завершении работы в шаурбургерсе.") }));
    EXPECT_EQ(h.op.popups, QStringList { QStringLiteral("\r\rРабота в шаурбургерсе завершена") });
    bool exactPause = false;
    for (const ScriptedRng::Draw &draw : h.rng.draws())
        exactPause = exactPause || (draw.lo == 3 && draw.hi == 3);
    EXPECT_TRUE(exactPause);
    // At least 60 seconds of shift and 3 of pause, 63000 ms. The upper bound of 77000 ms leaves 14
    // seconds for loading pages and for noticing the end of the shift late.
    EXPECT_GE(h.time.nowMs() - start, 60000 + 3000);
    EXPECT_LT(h.time.nowMs() - start, 60000 + 2 * 2000 + 3000 + 10000);
}

// The title is zero from the start, so the shift ends without waiting. With the flag at 0 the
// popup and the sound are left out, but the line in the history is still written.
TEST_F(JobTest, ShiftEndNoticeFollowsItsFlag)
{
    h.settings.FlagIfFinishedWorkOnFarm = 0;
    openCharacterPage();
    EXPECT_EQ(h.bot().job().StartShift(), StepResult::NextPass);
    EXPECT_TRUE(h.op.popups.isEmpty());
    EXPECT_EQ(h.op.sounds, 0);
    EXPECT_TRUE(posted("Работа в шаурбургерсе завершена"));
}

// The shift would last an hour, but after 20 seconds a raid is due: the wait hands over to it and
// returns its result. The second part stops the run during the wait, which gives EndOfRun. Neither
// way may report the shift as finished.
TEST_F(JobTest, ShiftWaitEndsForACarRaidOrStop)
{
    int raids = 0;
    bool due = false;
    h.bot().state().carRaid.CheckBombCar = [&due] { return due; };
    h.bot().state().carRaid.GoToBombCar = [&raids] {
        ++raids;
        return StepResult::NextPass;
    };
    openCharacterPage();
    shiftEndsIn(3600000);
    h.time.at(h.time.nowMs() + 20000, [&due] { due = true; });
    EXPECT_EQ(h.bot().job().StartShift(), StepResult::NextPass);
    EXPECT_EQ(raids, 1);
    EXPECT_FALSE(posted("Работа в шаурбургерсе завершена"));

    // Must be taken back first, or the second wait would leave for another raid before the stop
    // comes.
    due = false;
    h.stopAt(h.time.nowMs() + 20000);
    EXPECT_EQ(h.bot().job().WaitShiftEnd(), StepResult::EndOfRun);
    EXPECT_FALSE(posted("Работа в шаурбургерсе завершена"));
}

// The comparison is strict: with a threshold of 100, 99 coins lead to a shift and 100 do not.
// Having no money does not help when the option is off or the level is 1.
TEST_F(JobTest, JobStepTakesAShiftOnlyBelowTheThresholdFromLevelTwo)
{
    struct Case {
        const char *name;
        bool on;
        int gold;
        int level;
        bool shift;
    };
    const Case cases[] = {
        { "money equal to the threshold", true, 100, 7, false },
        { "one coin less", true, 99, 7, true },
        { "switched off", false, 0, 7, false },
        { "level 1", true, 0, 1, false },
        { "level 2", true, 0, 2, true },
    };
    h.settings.GoldForWorkShayrb = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, because the check below looks for a line that an earlier case may
        // have left.
        h.op.history.clear();
        h.settings.WorkInShayrb = c.on;
        character.gold = c.gold;
        character.level = c.level;
        openCharacterPage();
        EXPECT_EQ(h.bot().job().JobStep(), c.shift ? StepResult::NextPass : StepResult::GoOn);
        EXPECT_EQ(posted("Устраиваемся на работу в шаурбургерс"), c.shift);
    }
}

// Treatment needs its option and at least 5 honey. Failing either, the flag decides: 0 sends to
// the metro, 1 and 2 to a shift. If the metro has no handler, the pass goes on, although the
// injury has been reported.
TEST_F(JobTest, InjuryIsTreatedWithHoneyOrSentToTheMetroOrAShift)
{
    struct Case {
        const char *name;
        int honey;
        bool treat;
        int flag;
        bool metroBuilt;
        const char *expected; // "treatment", "metro", "shift" or "" (the pass goes on)
    };
    const Case cases[] = {
        { "honey 5: treatment", 5, true, 0, true, "treatment" },
        { "honey 4: metro", 4, true, 0, true, "metro" },
        { "treatment off: shift", 50, false, 1, true, "shift" },
        { "honey 4, flag 2: shift", 4, true, 2, true, "shift" },
        { "metro not there yet", 4, true, 0, false, "" },
    };
    // The metro is taken whatever its own options say and at any level.
    h.settings.GoToMineAfterFight = false;
    h.settings.GoToMineIfLowHPOrLevelMilitia = false;
    character.level = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        int metro = 0;
        // An empty function stands for a metro that is not there; otherwise the handler counts its
        // calls and ends the pass.
        h.bot().fights().handovers().GoToMetro = c.metroBuilt ? FightHandovers::Activity([&metro] {
            ++metro;
            return StepResult::NextPass;
        })
                                                              : nullptr;
        h.settings.TreatInjuries = c.treat;
        h.settings.FlagIfInjury = quint8(c.flag);
        character.extra = injury(c.honey);
        openCharacterPage();
        // Visits add up over the cases, so the number before the check is kept and the difference
        // compared.
        const int treatments = h.site.visits(Treatment);
        const QString expected = QString::fromUtf8(c.expected);
        EXPECT_EQ(h.bot().job().InjuryCheck(),
            expected.isEmpty() ? StepResult::GoOn : StepResult::NextPass);
        EXPECT_TRUE(posted("Обнаружена травма."));
        // The stock is noted in cases that do not use it too, and the treatment does not lower the
        // noted value.
        EXPECT_EQ(h.bot().state().character.Honey, c.honey);
        EXPECT_EQ(h.site.visits(Treatment) - treatments, expected == u"treatment" ? 1 : 0);
        EXPECT_EQ(metro, expected == u"metro" ? 1 : 0);
        EXPECT_EQ(posted("Устраиваемся на работу в шаурбургерс"), expected == u"shift");
    }
}

// Without the injury's heading on the page the check returns at once and writes nothing to the
// history.
TEST_F(JobTest, NoInjuryGoesOnWithoutReadingAnything)
{
    openCharacterPage();
    EXPECT_EQ(h.bot().job().InjuryCheck(), StepResult::GoOn);
    EXPECT_TRUE(h.op.history.isEmpty());
}

// At level 1 the run ends with a message before the restaurant is opened. At level 2 shifts follow
// one another until the stop after a minute; as each ends at once and is followed by a pause of 3
// seconds, at least two fit in.
TEST_F(JobTest, JobOnlyRunWorksShiftsFromLevelTwoAndStopsAtLevelOne)
{
    character.level = 1;
    // Just the page is set, without openCharacterPage(), since this run mode has to open the page
    // and read the level itself.
    h.site.page(GamePages::Player, characterPage());
    h.cycle().StartJobOnly();
    EXPECT_EQ(h.op.messageBoxes,
        QStringList { QStringLiteral("У Вас слишком низкий уровень для работы в шаурбургерсе.") });
    EXPECT_EQ(h.site.visits(Restaurant), 0);

    h.op.messageBoxes.clear();
    character.level = 2;
    h.site.page(GamePages::Player, characterPage());
    // The stop has to be planned before the start, because StartJobOnly() would go on taking
    // shifts and not return.
    h.stopAt(h.time.nowMs() + 60000);
    h.cycle().StartJobOnly();
    EXPECT_TRUE(h.op.messageBoxes.isEmpty());
    EXPECT_GE(h.site.visits(Work), 2);
    EXPECT_GE(h.op.historyCount(QStringLiteral("Работа в шаурбургерсе завершена")), 2);
}

} // namespace
} // namespace quor::test
