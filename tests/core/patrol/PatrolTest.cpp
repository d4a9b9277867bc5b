// The patrol on the fake game: the chance, the form, the caravan and the wait's exits.
#include "BotHarness.h"
#include "FightPages.h"

#include <gtest/gtest.h>

namespace quor::test {
namespace {

using namespace FightPages;

const QString PatrolUrl = QStringLiteral("http://game.test/alley/patrol/");
const QString DesertUrl = QStringLiteral("http://game.test/desert/");
const QString RobUrl = QStringLiteral("http://game.test/desert/rob/");
const QString Magician
    = QStringLiteral("<P rw=\"true\">Ваши действия привлекли уличного мага Акакия Фокусова. "
                     "Он показал вам дорогу к каравану: <A href=\"/desert/\">в пустыню</A></P>");

// The alley page's patrol form: the length list (read back by its name), the district
// carousel, the button.
QString patrolForm(const QString &listName = QStringLiteral("time"))
{
    // Only districts 5 and 18 have an icon here, while the hidden region field starts at 1, so a
    // test can choose a district that is offered or one that is not. The length list's name is the
    // parameter, because the patrol has to find the list by the name it reads from the page.
    return QStringLiteral(
        "<FORM id=patrolForm action=/alley/patrol/ method=post>"
        "<DIV class=regions><DIV class=\"region hidden\"><I class=\"icon region5\">"
        "</I>Монеточный</DIV><DIV class=\"region hidden\"><I class=\"icon region18\">"
        "</I>Солнечный</DIV><SPAN id=region-choose-arrow-right class=arrow>вправо</SPAN>"
        "<INPUT type=hidden name=region value=1></DIV>"
        "<SELECT name=%1>\n<OPTION value=10>10 минут</OPTION>"
        "<OPTION value=20>20 минут</OPTION><OPTION value=30>30 минут</OPTION>"
        "</SELECT></FORM><DIV class=button onclick=\"sendForm('#patrolForm', this)\">"
        "Патрулировать</DIV>")
        .arg(listName);
}

// A patrol running: the countdown in the title and in the patrol line.
QString running(const QString &timer = QStringLiteral("00:19:58"))
{
    // The parameter changes the visible text only. The timer attribute stays at 1198, which is 19
    // * 60 + 58 seconds, the default text's 19:58. The title's countdown has to be given
    // separately through with().
    return QStringLiteral("<P>Патрулирование: <SPAN id=patrol class=value timer=\"1198\">%1</SPAN>"
                          "</P><A href=\"/alley/leave/\">Улизнуть с патрулирования</A>")
        .arg(timer);
}

// Runs the patrol against pages held in two fields: alley is what the form stands on, afterForm is
// what sending it leads to. Both are read at each request, so a test may replace them after the
// constructor has run. Time is the harness's clock, which lets a wait of half a minute be measured
// in its milliseconds.
class PatrolTest : public ::testing::Test {
protected:
    PatrolTest()
    {
        h.site.handle(
            Alley, [this](const FakeSite::Request &) { return FakeSite::Page { page(alley) }; });
        h.site.handle(PatrolUrl,
            [this](const FakeSite::Request &) { return FakeSite::Page { page(afterForm) }; });
        // Ties a click on an element whose onclick holds this text to the address it loads. The
        // text has to stay in step with the button in patrolForm().
        h.site.onclick(QStringLiteral("#patrolForm"), PatrolUrl);
        h.site.page(DesertUrl,
            page(
                with(QStringLiteral("<DIV class=button onclick=\"desertRob(this, '/desert/rob/')\">"
                                    "Грабить</DIV>"),
                    QStringLiteral("Пустыня"))));
        h.site.onclick(QStringLiteral("desert/rob"), RobUrl);
        // Equal lower and upper bounds leave nothing to chance in the pause, so the tests can put
        // limits on the time a patrol took.
        h.settings.DelayForAfterDozor = 5;
        h.settings.DelayForAfterDozorTo = 5;
        h.bot().state().character.CharacterLevel = 7;
        alley = with(patrolForm());
        afterForm = with(running(), QStringLiteral("[00:19:58] Закоулки"));
    }

    // The bot stands on the alley page.
    void openAlley()
    {
        // The order matters: the page is opened, its code is copied for the bot to read, and the
        // log is emptied last, so that it holds only what the patrol itself does.
        h.bot().page().GoToUrl(Alley);
        h.bot().page().GetHTMLCode();
        h.game.clearLog();
    }
    // What the game shows from `ms` on (the patrol's page as the next poll copies it).
    void showFrom(qint64 ms, Page next)
    {
        // The page is captured by value because the action runs long after this call has returned.
        // afterForm is set before show(), since the handler of PatrolUrl builds its answer from
        // that field.
        h.time.at(h.time.nowMs() + ms, [this, next] {
            afterForm = next;
            h.game.show(PatrolUrl);
        });
    }
    // The list is searched for a whole entry, so the text must be the complete posted line and not
    // a part of it.
    bool posted(const char *line) const { return h.op.history.contains(QString::fromUtf8(line)); }

    BotHarness h;
    Page alley;
    Page afterForm;
};

TEST_F(PatrolTest, ChanceRollHitsUpToTenTimesTheIndexPlusOne)
{
    struct Case {
        int index;
        int draw;
        bool hits;
    };
    // The limit is ten times the index plus one: index 0 hits on 1 to 10, index 4 on 1 to 50, and
    // index 9 on every draw up to 100. The pairs 10 and 11, and 50 and 51, pin both sides of the
    // limit.
    const Case cases[] = { { 0, 1, true }, { 0, 10, true }, { 0, 11, false }, { 0, 100, false },
        { 4, 50, true }, { 4, 51, false }, { 9, 100, true } };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.draw);
        h.settings.DozorProcent = c.index;
        // Earlier cases leave their draws behind; without this the check for exactly one draw
        // would fail from the second case on.
        h.rng.clearDraws();
        h.rng.push(c.draw);
        EXPECT_EQ(h.bot().patrol().PatrolChanceRoll(), c.hits);
        // This one is an ASSERT because the next lines index the first draw, which must exist.
        ASSERT_EQ(h.rng.draws().size(), 1u);
        EXPECT_EQ(h.rng.draws()[0].lo, 1);
        EXPECT_EQ(h.rng.draws()[0].hi, 100);
    }
}

TEST_F(PatrolTest, FormGetsTheChosenDistrictAndLengthThenTheWaitEndsOnTheCountdown)
{
    // The control's index counts from 0 and the districts from 1, so index 17 is district 18. The
    // length list gets a name other than the default to show that the name is taken from the page.
    h.controls.setIndex(QStringLiteral("PatrolRegion"), 17);
    h.settings.DozorTime = 2;
    h.settings.FlagIfFinishedDozor = 1;
    alley = with(patrolForm(QStringLiteral("dozorlen")));
    openAlley();
    showFrom(30000,
        with(QStringLiteral(
                 "<P>Патрулирование: <SPAN id=patrol class=value timer=\"-1\">00:00:00</SPAN></P>"),
            QStringLiteral("[00:00:00] Закоулки")));

    const qint64 start = h.time.nowMs();
    EXPECT_EQ(h.bot().patrol().StartPatrol(), StepResult::NextPass);
    const QStringList log = h.game.log();
    // indexOf gives -1 for a missing entry. The first check wants 0 or more, and each later one
    // wants a position behind the one before, so the chain proves that every action happened as
    // well as their order: carousel, arrow, region value, length.
    const auto at = [&](const QString &entry) { return log.indexOf(entry); };
    EXPECT_GE(at(QStringLiteral("script alleyInitCarousel(18)")), 0)
        << log.join('\n').toStdString();
    EXPECT_GT(at(QStringLiteral("click SPAN вправо")),
        at(QStringLiteral("script alleyInitCarousel(18)")));
    EXPECT_GT(at(QStringLiteral("value region=18")), at(QStringLiteral("click SPAN вправо")));
    EXPECT_GT(at(QStringLiteral("select dozorlen=2")), at(QStringLiteral("value region=18")));
    EXPECT_TRUE(posted("Ждем окончания патруля."));
    EXPECT_EQ(h.op.popups, QStringList { QStringLiteral("\r\rПатруль завершен") });
    EXPECT_TRUE(posted("Активирована задержка после патруля."));
    // The pause after the patrol is exactly 5 s (and the Delay's few milliseconds).
    const qint64 took = h.time.nowMs() - start;
    EXPECT_GE(took, 30000 + 5000);
    // The end shows after 30 s and the pause takes 5 s, so 35 s is the least. The upper limit of
    // 41 s leaves 4 s for noticing the end and 2 s for small delays.
    EXPECT_LT(took, 30000 + 2 * 2000 + 5000 + 2000);
}

TEST_F(PatrolTest, DistrictNotOfferedLeavesTheBaseDistrict)
{
    h.controls.setIndex(QStringLiteral("PatrolRegion"), 0); // district 1: not on the page
    openAlley();
    showFrom(10000, with(QString(), QStringLiteral("Закоулки")));
    h.bot().patrol().StartPatrol();
    // With no marker for the district on the page, neither the carousel nor the hidden field may
    // be touched. The length is still chosen, which the check after the loop confirms.
    for (const QString &entry : h.game.log()) {
        EXPECT_FALSE(entry.startsWith(QStringLiteral("script"))) << entry.toStdString();
        EXPECT_FALSE(entry.startsWith(QStringLiteral("value region"))) << entry.toStdString();
    }
    EXPECT_TRUE(h.game.log().contains(QStringLiteral("select time=1")));
}

TEST_F(PatrolTest, WaitEndsOnEachOfItsPageConditions)
{
    struct Case {
        const char *name;
        QString body;
        QString title;
        bool finishNotice; // the patrol's end with its notice and pause
    };
    const QString line = QStringLiteral("<P>Патрулирование: <SPAN class=timer>00:00:00</SPAN></P>");
    // Each of the first four cases has one sign of the end and avoids the others: the countdown
    // case keeps five minutes in its title, and the patrol line case uses a title that is not the
    // alley's. The two refusals differ only in the title, and neither may count as a finished
    // patrol.
    const Case cases[] = {
        { "countdown marker", QStringLiteral("<SPAN id=patrol class=value timer=\"-1\">0</SPAN>"),
            QStringLiteral("[00:05:00] Закоулки"), true },
        { "alley without a rest", QString(), QStringLiteral("Закоулки"), true },
        { "alley whose title ran out", QString(), QStringLiteral("[00:00:00] Закоулки"), true },
        { "patrol line ran out", line, QStringLiteral("Площадь"), true },
        { "refused for health in the rest period",
            QStringLiteral("<P>У вас слишком мало здоровья.<BR>Подлечитесь.</P>"),
            QStringLiteral("[00:03:00] Закоулки"), false },
        // The same refusal outside the rest period: the alley title must not make it look
        // like a patrol that ran.
        { "refused for health outside the rest period",
            QStringLiteral("<P>У вас слишком мало здоровья.<BR>Подлечитесь.</P>"),
            QStringLiteral("Закоулки"), false },
    };
    h.settings.FlagIfFinishedDozor = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One harness serves all the cases, so lines and popups from the case before would
        // otherwise satisfy the checks of this one.
        h.op.history.clear();
        h.op.popups.clear();
        afterForm = with(running(), QStringLiteral("[00:19:58] Закоулки"));
        openAlley();
        showFrom(7000, with(c.body, c.title));
        const qint64 start = h.time.nowMs();
        EXPECT_EQ(h.bot().patrol().StartPatrol(), StepResult::NextPass);
        EXPECT_EQ(posted("Активирована задержка после патруля."), c.finishNotice);
        EXPECT_EQ(h.op.popups.size(), c.finishNotice ? 1 : 0);
        // The page changes after 7 s. With the 5 s pause the patrol needs at least 12 s, so
        // finishing in under 12 s proves that a refusal skips the pause, while a real end gets
        // room up to 20 s.
        EXPECT_LT(h.time.nowMs() - start, c.finishNotice ? 20000 : 12000);
    }
}

TEST_F(PatrolTest, PageThatAlreadyShowsTheEndEndsTheWaitWithoutAPoll)
{
    alley = with(QStringLiteral("<SPAN id=patrol class=value timer=\"-1\">0</SPAN>"),
        QStringLiteral("[00:05:00] Закоулки"));
    openAlley();
    const int copies = h.game.copies();
    // WaitPatrolEnd is called directly, without sending the form. The unchanged copy count shows
    // that it judged the page code already in hand before fetching it again.
    EXPECT_EQ(h.bot().patrol().WaitPatrolEnd(), StepResult::NextPass);
    EXPECT_TRUE(posted("Активирована задержка после патруля."));
    EXPECT_EQ(h.game.copies(), copies);
}

TEST_F(PatrolTest, DueCarRaidInterruptsTheWaitAndStopEndsIt)
{
    int raids = 0;
    bool due = false;
    // The flag is captured by reference, so the event scheduled below can turn the raid due in the
    // middle of the wait. afterForm stays a running patrol throughout, which leaves the raid, and
    // later Stop, as the only thing that ends the wait.
    h.bot().state().carRaid.CheckBombCar = [&due] { return due; };
    h.bot().state().carRaid.GoToBombCar = [&raids] {
        ++raids;
        return StepResult::NextPass;
    };
    openAlley();
    h.time.at(h.time.nowMs() + 9000, [&due] { due = true; });
    EXPECT_EQ(h.bot().patrol().StartPatrol(), StepResult::NextPass);
    EXPECT_EQ(raids, 1);
    EXPECT_FALSE(posted("Активирована задержка после патруля."));

    // The flag has to be taken back before the second wait, or the raid would end it again before
    // Stop is pressed at 9 s.
    due = false;
    openAlley();
    h.stopAt(h.time.nowMs() + 9000);
    EXPECT_EQ(h.bot().patrol().StartPatrol(), StepResult::EndOfRun);
}

TEST_F(PatrolTest, MagicianLeadsToTheCaravanAndItsMoneyIsCounted)
{
    int refreshes = 0;
    h.statistics.setRefreshListener([&refreshes] { ++refreshes; });
    // Starting from 100 shows that the money is added to the total: 100 + 1500 = 1600. A total
    // that was merely overwritten would be 1500.
    h.statistics.robbedGold = 100;
    h.site.page(RobUrl,
        page(with(
            QStringLiteral("<P>Вы ограбили караван и заработали <SPAN class=tugriki>1,500</SPAN> "
                           "монет.</P>"),
            QStringLiteral("Пустыня"))));
    // The patrol is running and the magician's link is on the same page. The link goes first: the
    // bot robs the caravan once and returns without waiting for the patrol's end or pausing after
    // it.
    afterForm = with(running() + Magician, QStringLiteral("[00:19:58] Закоулки"));
    openAlley();
    EXPECT_EQ(h.bot().patrol().StartPatrol(), StepResult::NextPass);
    EXPECT_EQ(h.statistics.robbedGold, 1600);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(h.site.visits(RobUrl), 1);
    EXPECT_FALSE(posted("Ждем окончания патруля."));
    EXPECT_FALSE(posted("Активирована задержка после патруля."));
}

TEST_F(PatrolTest, NoMoneyForTheWhistleTakesTheMetroOrTheWaitForTheNextAttack)
{
    struct Case {
        const char *name;
        bool afterFight;
        bool allowed;
        int level;
        bool metro;
        // The default keeps the other rows short; only the case without a metro handler spells it
        // out.
        bool metroBuilt = true;
    };
    // The metro needs all of it at once: the setting, this pass's permission, level 5 or more and
    // a handler. Each later row takes away one of these, and the patrol then falls back to waiting
    // for the next attack.
    const Case cases[] = {
        { "metro", true, true, 5, true },
        { "metro not there yet", true, true, 5, false, false },
        { "level 4", true, true, 4, false },
        { "metro not allowed this pass", true, false, 7, false },
        { "metro after fights off", false, true, 7, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        int metro = 0;
        // The counter is local to the case and captured by reference, so the handler is assigned
        // anew in each case. It must not be called after its case has ended.
        h.bot().fights().handovers().GoToMetro = [&metro] {
            ++metro;
            return StepResult::NextPass;
        };
        if (!c.metroBuilt)
            h.bot().fights().handovers().GoToMetro = nullptr;
        h.settings.GoToMineAfterFight = c.afterFight;
        h.bot().state().MetroAllowed = c.allowed;
        h.bot().state().character.CharacterLevel = c.level;
        afterForm = with(QStringLiteral("<P>У вас не хватает денег на свисток. А без свистка от "
                                        "патруля толку нет.</P>")
                + rest(QStringLiteral("00:00:00")),
            QStringLiteral("[00:00:00] Закоулки"));
        openAlley();
        EXPECT_EQ(h.bot().patrol().StartPatrol(), StepResult::NextPass);
        EXPECT_EQ(metro, c.metro ? 1 : 0);
        // Exactly one of the two ways is taken: a visit to the metro posts no waiting line, and
        // without the metro the line must be there.
        EXPECT_EQ(posted("Ждем следующей возможности атаковать."), !c.metro);
        EXPECT_FALSE(posted("Ждем окончания патруля."));
    }
}

} // namespace
} // namespace quor::test
