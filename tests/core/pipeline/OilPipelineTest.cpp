// The oil pipeline on the fake game: when the step runs (the option, the valve limit, the
// defeat streak, the level), the road there, the rest, the valves counted, the fight's
// outcome, Stop, and the step's place in the pass right before the alleys.
#include "BotHarness.h"

#include <gtest/gtest.h>

#include <deque>

namespace quor::test {
namespace {

// Full addresses, since the fake site's handlers, visit counts and request list are looked up by
// them. The pages link relatively: "/neft/" on the Тверская page leads to Pipeline.
const QString Tverskaya = QStringLiteral("http://game.test/tverskaya/");
const QString Pipeline = QStringLiteral("http://game.test/neft/");
const QString Fight = QStringLiteral("http://game.test/neft/fight/");

// The header with its link to Тверская stands on each page built here. Both arguments go into one
// arg() call, which fills %1 and %2 in a single pass, so a "%1" inside the body would not be
// replaced by mistake.
QString page(const QString &title, const QString &body)
{
    return QStringLiteral("<HTML><HEAD><TITLE>%1</TITLE></HEAD><BODY><DIV class=header>"
                          "<A href=\"/player/\">pers</A> <A href=\"/alley/\">alley</A> "
                          "<A href=\"/tverskaya/\">Тверская</A></DIV>%2</BODY></HTML>")
        .arg(title, body);
}

// The pipeline as the fake game shows it: the valves passed, the rest, the fights' outcomes.
class OilPipelineTest : public ::testing::Test {
protected:
    // The starting state lets the step run: option on, level 10, no valves or defeats counted,
    // limits 16 and 5. A test then changes just what it is about.
    OilPipelineTest()
    {
        h.settings.OilPipeLine = true;
        h.settings.OilPipeLineValve = 16;
        h.settings.OilPipeLineDefeats = 5;
        character.level = 10;
        character.extra = QStringLiteral("<A href=\"/tverskaya/\">Тверская</A>");
        h.site.page(GamePages::Player, GamePages::characterPage(character));
        h.site.page(Tverskaya, tverskayaPage());
        // A handler and not a fixed page, so that each request is rendered from `passed` and
        // `resting` as they are at that moment.
        h.site.handle(Pipeline,
            [this](const FakeSite::Request &) { return FakeSite::Page { pipelinePage() }; });
        h.site.onclick(QStringLiteral("neftAttack"), Fight);
        h.site.handle(Fight, [this](const FakeSite::Request &) {
            // Each fight takes one entry off the front of `outcomes`; with the queue empty the
            // fight is lost, so a test needs to queue only up to its last win.
            const bool won = !outcomes.empty() && outcomes.front();
            if (!outcomes.empty())
                outcomes.pop_front();
            // A win ticks the next valve on the fake page only. The bot's own ValvesPassed learns
            // of it when it next reads the pipeline page.
            if (won && passed < 16)
                ++passed;
            if (onFight)
                onFight();
            return FakeSite::Page { resultPage(won) };
        });
    }

    static QString tverskayaPage()
    {
        return page(
            QStringLiteral("Тверская"), QStringLiteral("<A href=\"/neft/\">Нефтепровод</A>"));
    }
    QString pipelinePage() const
    {
        QString body = QStringLiteral("<H1>Нефтепровод</H1><UL class=pipeline>");
        // With passed = 3 the first three items carry the icons pulp1 to pulp3 and the other
        // thirteen are empty.
        for (int valve = 1; valve <= 16; ++valve) {
            body += valve <= passed
                ? QStringLiteral("<LI class=valve><I class=\"icon-ok-tick pulp%1\"></I></LI>")
                      .arg(valve)
                : QStringLiteral("<LI class=valve></LI>");
        }
        body += QStringLiteral("</UL>");
        // While resting, the page offers neftHurry in place of neftAttack. The fixture binds an
        // address only to neftAttack, so no fight can start from this page.
        if (resting)
            body += QStringLiteral("<P>Следующий взяточник через 04:12.</P>"
                                   "<DIV class=button onclick=\"neftHurry();\">Напасть сразу - "
                                   "5 меда</DIV>");
        else
            body += QStringLiteral("<DIV class=button onclick=\"neftAttack();\"><DIV class=c>"
                                   "Напасть</DIV></DIV>");
        return page(QStringLiteral("Нефтепровод"), body);
    }
    // The result differs only in the name after "Победитель:". "Vasya" stands for the bot's own
    // character, so the same name must come from the character page that refresh() reads.
    static QString resultPage(bool won)
    {
        return page(QStringLiteral("Бой с взяточником"),
            QStringLiteral("<H1>Бой с взяточником</H1><DIV class=winner>Победитель: <B><B>%1</B> "
                           "<SPAN class=level>[10]</SPAN></B></DIV>")
                .arg(won ? QStringLiteral("Vasya") : QStringLiteral("Взяточник")));
    }

    OilPipeline &pipeline() { return h.bot().pipeline(); }
    // The character page with its values, as the pass's refresh leaves it.
    void refresh()
    {
        h.bot().page().GoToUrl(GamePages::Player);
        h.bot().page().GetHTMLCode();
        h.bot().reader().GetLevel();
        h.bot().reader().GetNick();
    }
    // One visit as a pass would make it. The order matters: the stop flag of an earlier visit is
    // cleared first, the character is read next, and the history is emptied last, so that it holds
    // the lines of this step alone.
    StepResult visit()
    {
        h.bot().run().clearStop(); // as a start command does
        refresh();
        h.op.history.clear();
        return pipeline().OilPipelineStep();
    }
    // Counts from the start of the test, so a test with several rounds compares differences.
    int attacks() const { return h.site.visits(Fight); }

    BotHarness h;
    GamePages::CharacterValues character;
    int passed = 0; // valves ticked on the page
    bool resting = false;
    std::deque<bool> outcomes; // the next fights: won or lost (lost when none is left)
    std::function<void()> onFight;
};

// Most rows change one thing against "all hold". Both limits are exclusive: 15 valves of 16 still
// run, 16 of 16 do not, and 5 valves against a limit of 3 show that a counter already past its
// limit blocks too.
TEST_F(OilPipelineTest, TheStepRunsOnlyWithTheOptionTheLevelAndBothCountersBelowTheirLimits)
{
    struct Case {
        const char *name;
        bool on;
        int level;
        int valvesPassed;
        int valveLimit;
        int defeats;
        int defeatLimit;
        bool runs;
    };
    const Case cases[] = {
        { "all hold", true, 10, 0, 16, 0, 5, true },
        { "switched off", false, 10, 0, 16, 0, 5, false },
        { "level 9", true, 9, 0, 16, 0, 5, false },
        { "level 11", true, 11, 0, 16, 0, 5, true },
        { "valves one below the limit", true, 10, 15, 16, 0, 5, true },
        { "valves at the limit", true, 10, 16, 16, 0, 5, false },
        { "valves above a lowered limit", true, 10, 5, 3, 0, 5, false },
        { "the first valve as the limit", true, 10, 0, 1, 0, 5, true },
        { "defeats one below the limit", true, 10, 0, 16, 4, 5, true },
        { "defeats at the limit", true, 10, 0, 16, 5, 5, false },
        { "one defeat allowed, none yet", true, 10, 0, 16, 0, 1, true },
        { "one defeat allowed, one lost", true, 10, 0, 16, 1, 1, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.settings.OilPipeLine = c.on;
        h.settings.OilPipeLineValve = quint8(c.valveLimit);
        h.settings.OilPipeLineDefeats = quint8(c.defeatLimit);
        character.level = c.level;
        // The character page is registered as finished text, so a new level reaches the bot only
        // after registering it again.
        h.site.page(GamePages::Player, GamePages::characterPage(character));
        // The bot's counters are set directly, as earlier visits would have left them, and
        // `passed` is set to match, so that the page agrees with the counter.
        pipeline().ValvesPassed = quint8(c.valvesPassed);
        pipeline().PipelineDefeatsInRow = quint8(c.defeats);
        passed = c.valvesPassed;
        const int visits = h.site.visits(Pipeline);
        // GoOn in either case: a step that does not run must not end the pass.
        EXPECT_EQ(visit(), StepResult::GoOn);
        EXPECT_EQ(h.op.history.contains(QStringLiteral("Нефтепровод.")), c.runs);
        EXPECT_EQ(h.site.visits(Pipeline) - visits, c.runs ? 1 : 0);
    }
}

TEST_F(OilPipelineTest, AVisitCountsTheValvesAndAWinEndsTheDefeatStreak)
{
    // The page shows 3 valves when the bot counts them and 4 after the win, yet ValvesPassed stays
    // 3. The win also takes the defeat streak from 3 to 0.
    passed = 3;
    outcomes = { true };
    pipeline().PipelineDefeatsInRow = 3;
    EXPECT_EQ(visit(), StepResult::GoOn);
    EXPECT_EQ(h.op.history,
        QStringList({ QStringLiteral("Нефтепровод."), QStringLiteral("Пройдено вентилев: 3"),
            QStringLiteral("Победили взяточника.") }));
    EXPECT_EQ(h.game.location(), Fight);
    // Cut from the first request for Тверская on, which leaves out the character page loaded by
    // refresh(). What remains is the whole road: street, pipeline, fight.
    EXPECT_EQ(h.site.requests.mid(h.site.requests.indexOf(QStringLiteral("GET ") + Tverskaya)),
        QStringList({ QStringLiteral("GET ") + Tverskaya, QStringLiteral("GET ") + Pipeline,
            QStringLiteral("GET ") + Fight }));
    EXPECT_EQ(pipeline().ValvesPassed, 3) << "as read before the fight";
    EXPECT_EQ(pipeline().PipelineDefeatsInRow, 0);
}

TEST_F(OilPipelineTest, AllSixteenValvesAreEnoughAndTheStepDoesNotRunAgain)
{
    // The bot's counter is still 0 here, so the first visit goes to the page, reads 16 and leaves
    // without a fight. From then on the stored 16 keeps the step from running, which is why the
    // pipeline is requested once in two visits.
    passed = 16;
    EXPECT_EQ(visit(), StepResult::GoOn);
    EXPECT_EQ(h.op.history,
        QStringList({ QStringLiteral("Нефтепровод."), QStringLiteral("Пройдено вентилев: 16"),
            QStringLiteral("Достаточно прошли вентилев.") }));
    EXPECT_EQ(attacks(), 0);
    EXPECT_EQ(pipeline().ValvesPassed, 16);

    EXPECT_EQ(visit(), StepResult::GoOn);
    EXPECT_TRUE(h.op.history.isEmpty());
    EXPECT_EQ(h.site.visits(Pipeline), 1);
}

TEST_F(OilPipelineTest, TheLimitReachedByAWinStopsTheVisitsAfterTheNextCount)
{
    // Three visits with limit 4: the first reads 3 and wins, the second reads 4 and does not
    // attack, the third does not even open the page. Hence a single attack.
    h.settings.OilPipeLineValve = 4;
    passed = 3;
    outcomes = { true };
    visit();
    EXPECT_EQ(pipeline().ValvesPassed, 3);
    // The count of the next visit finds the fourth valve ticked.
    visit();
    EXPECT_EQ(h.op.history,
        QStringList({ QStringLiteral("Нефтепровод."), QStringLiteral("Пройдено вентилев: 4"),
            QStringLiteral("Достаточно прошли вентилев.") }));
    visit();
    EXPECT_TRUE(h.op.history.isEmpty());
    EXPECT_EQ(attacks(), 1);
}

TEST_F(OilPipelineTest, FiveDefeatsInARowEndTheVisitsAndAWinInBetweenStartsTheCountAgain)
{
    // Two defeats, a win that resets the streak, then five defeats that reach the limit of 5.
    outcomes = { false, false, true, false, false, false, false, false };
    QStringList fights;
    // Ten visits for eight outcomes: the last two must not fight. Since visit() empties the
    // history each time, the result lines are gathered after every visit.
    for (int n = 0; n < 10; ++n) {
        visit();
        for (const QString &line : std::as_const(h.op.history)) {
            if (line.startsWith(QStringLiteral("Победили"))
                || line.startsWith(QStringLiteral("Проиграли")))
                fights << line;
        }
    }
    EXPECT_EQ(fights,
        QStringList({ QStringLiteral("Проиграли взяточнику. Подряд: 1"),
            QStringLiteral("Проиграли взяточнику. Подряд: 2"),
            QStringLiteral("Победили взяточника."),
            QStringLiteral("Проиграли взяточнику. Подряд: 1"),
            QStringLiteral("Проиграли взяточнику. Подряд: 2"),
            QStringLiteral("Проиграли взяточнику. Подряд: 3"),
            QStringLiteral("Проиграли взяточнику. Подряд: 4"),
            QStringLiteral("Проиграли взяточнику. Подряд: 5") }));
    EXPECT_EQ(attacks(), 8);
    EXPECT_EQ(pipeline().PipelineDefeatsInRow, 5);

    // Raising the option lets the pipeline be visited again.
    h.settings.OilPipeLineDefeats = 6;
    // A streak of 5 is below the new limit of 6, so the step runs. The queue of outcomes is empty
    // by now, so the fight is lost and the streak becomes 6.
    visit();
    EXPECT_EQ(attacks(), 9);
    EXPECT_EQ(pipeline().PipelineDefeatsInRow, 6);
}

// A win needs the own nick as the winner. The second page does contain "Vasya", but in the line
// about the attack, while the winner named is another.
TEST_F(OilPipelineTest, AResultWithoutTheOwnNickAsWinnerIsADefeat)
{
    struct Case {
        const char *name;
        QString result;
    };
    const Case cases[] = {
        { "no result at all",
            page(QStringLiteral("Нефтепровод"), QStringLiteral("<P>Ошибка</P>")) },
        { "the nick elsewhere",
            page(QStringLiteral("Бой"),
                QStringLiteral("<P>Vasya нападает.</P>Победитель: <B><B>Взяточник</B></B>")) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the fixture's fight handler, so `outcomes` plays no part in this test.
        h.site.page(Fight, c.result);
        const int before = pipeline().PipelineDefeatsInRow;
        visit();
        EXPECT_EQ(pipeline().PipelineDefeatsInRow, before + 1);
    }
}

// The rest is noticed before the valves are counted: the page shows 5, but ValvesPassed stays 0.
// The line about resting appears in developer mode only; without it the history ends with the
// step's title.
TEST_F(OilPipelineTest, ARestingPipelineIsLeftWithTheCountersAsTheyWereAndTriedAgainNextTime)
{
    h.settings.DeveloperMode = true;
    resting = true;
    passed = 5;
    pipeline().PipelineDefeatsInRow = 2;
    EXPECT_EQ(visit(), StepResult::GoOn);
    EXPECT_EQ(h.op.history,
        QStringList({ QStringLiteral("Нефтепровод."), QStringLiteral("$Нужно отдохнуть.") }));
    EXPECT_EQ(pipeline().ValvesPassed, 0) << "not counted while resting";
    EXPECT_EQ(pipeline().PipelineDefeatsInRow, 2);
    EXPECT_EQ(attacks(), 0);

    h.settings.DeveloperMode = false;
    EXPECT_EQ(visit(), StepResult::GoOn);
    EXPECT_EQ(h.op.history, QStringList { QStringLiteral("Нефтепровод.") });

    // Once the rest is over the same bot attacks, now counts the 5 valves, and the win clears the
    // streak of 2 kept from before.
    resting = false;
    outcomes = { true };
    visit();
    EXPECT_EQ(attacks(), 1);
    EXPECT_EQ(pipeline().ValvesPassed, 5);
    EXPECT_EQ(pipeline().PipelineDefeatsInRow, 0);
}

TEST_F(OilPipelineTest, StopDuringAClickEndsTheRunAndCountsNothing)
{
    // Stop is pressed while the page of each click in turn loads.
    for (const QString &stopOn : { Tverskaya, Pipeline, Fight }) {
        SCOPED_TRACE(stopOn.toStdString());
        passed = 2;
        outcomes = { true };
        // Starting values that differ from what the page would give (1 against 2 valves), so that
        // a count taken in spite of Stop would show.
        pipeline().ValvesPassed = 1;
        pipeline().PipelineDefeatsInRow = 1;
        // Stop is called inside the handler, that is, after the click has asked for the page and
        // before the bot gets it. For Fight the page served is a won one, and still neither the
        // win is reported nor the streak reset.
        h.site.handle(stopOn, [this, stopOn](const FakeSite::Request &) {
            h.bot().cycle().Stop();
            if (stopOn == Fight)
                return FakeSite::Page { resultPage(true) };
            return FakeSite::Page { stopOn == Pipeline ? pipelinePage() : tverskayaPage() };
        });
        const int attacksBefore = attacks();
        EXPECT_EQ(visit(), StepResult::EndOfRun);
        EXPECT_EQ(pipeline().PipelineDefeatsInRow, 1);
        // The valves are counted before the attack, so a stop during the fight finds them already
        // read as 2. A stop on either earlier page leaves the 1.
        EXPECT_EQ(pipeline().ValvesPassed, stopOn == Fight ? 2 : 1);
        EXPECT_FALSE(h.op.history.contains(QStringLiteral("Победили взяточника.")));
        EXPECT_EQ(attacks() - attacksBefore, stopOn == Fight ? 1 : 0);
        // The page serves as it did before.
        h.site.page(Tverskaya, tverskayaPage());
        // Only the two earlier pages need restoring, because Fight comes last in the loop.
        h.site.handle(Pipeline,
            [this](const FakeSite::Request &) { return FakeSite::Page { pipelinePage() }; });
    }
}

// The bribe-taker's attack may meet the patrol's captcha as the alleys' does: the alleys'
// reaction (its notice, "Вылезла капча.", Stop), nothing counted, and no alleys after it.
TEST_F(OilPipelineTest, TheCaptchaInsteadOfTheFightEndsTheRunAsInTheAlleys)
{
    int alleys = 0;
    // Stands in for the alleys at step 23, right after the pipeline's 22. It counts its calls and
    // must not be reached here; its Stop would keep the pass from running on if it were.
    h.bot().cycle().ladder().add(23, QStringLiteral("alleys"), [&] {
        ++alleys;
        h.bot().cycle().Stop();
        return StepResult::EndOfRun;
    });
    // With flag 0 the captcha is not announced, with 3 it is, but the run ends in both cases.
    for (const int flag : { 0, 3 }) {
        SCOPED_TRACE(flag);
        h.settings.FlagIfCaptcha = quint8(flag);
        h.op.popups.clear();
        h.op.notices.clear();
        passed = 4;
        pipeline().PipelineDefeatsInRow = 2;
        h.site.page(Fight,
            page(QStringLiteral("Тверская"),
                QStringLiteral("<P>Проезжающий мимо патруль заинтересовался Вами. Докажите, что "
                               "вы не робот.</P>")));
        EXPECT_EQ(visit(), StepResult::EndOfRun);
        EXPECT_EQ(h.op.history,
            QStringList({ QStringLiteral("Нефтепровод."), QStringLiteral("Пройдено вентилев: 4"),
                QStringLiteral("Вылезла капча.") }));
        EXPECT_EQ(h.op.notices,
            flag ? QStringList { QStringLiteral("captcha: \r\rВылезла капча") } : QStringList());
        EXPECT_TRUE(h.bot().run().stopRequested());
        // The captcha page names no winner, which would otherwise count as a defeat, so the
        // captcha has to be recognised before the result is judged.
        EXPECT_EQ(pipeline().PipelineDefeatsInRow, 2) << "no defeat counted";

        // Through the cycle: the run ends at the pipeline, the alleys are not entered.
        h.cycle().StartFullCycle();
        EXPECT_TRUE(h.op.history.endsWith(QStringLiteral("Вылезла капча.")));
        EXPECT_EQ(alleys, 0);
        // Neither timer may be left running, or the bot could go on by itself after the captcha.
        EXPECT_FALSE(h.time.isEnabled(QStringLiteral("Timer1")));
        EXPECT_FALSE(h.time.isEnabled(QStringLiteral("Timer1ForReLogin")));
    }
}

TEST_F(OilPipelineTest, APassGoesOnFromThePipelineIntoTheAlleysAndTheCountersOutliveTheRun)
{
    // The limit is already met on the page but not yet known to the bot, so the first run visits
    // the pipeline, counts 3 and moves on without a fight.
    h.settings.OilPipeLineValve = 3;
    passed = 3;
    int alleys = 0;
    QStringList beforeTheAlleys;
    // The history is copied on entering the alleys, before Stop, so its last line is what the
    // pipeline step left. Stop then ends the run after one pass.
    h.bot().cycle().ladder().add(23, QStringLiteral("alleys"), [&] {
        ++alleys;
        beforeTheAlleys = h.op.history;
        h.bot().cycle().Stop();
        return StepResult::EndOfRun;
    });
    // Pins the step's number: 22 comes directly before the alleys' 23.
    EXPECT_EQ(h.bot().cycle().ladder().name(22), QStringLiteral("oil pipeline"));
    h.cycle().StartFullCycle();
    EXPECT_EQ(alleys, 1);
    EXPECT_TRUE(beforeTheAlleys.endsWith(QStringLiteral("Достаточно прошли вентилев.")));

    // A new run does not visit the pipeline again; a raised limit does.
    h.cycle().StartFullCycle();
    EXPECT_EQ(alleys, 2);
    EXPECT_EQ(h.site.visits(Pipeline), 1);
    // The kept count of 3 is below 4, so the third run visits again, reads 3 and attacks. The
    // queued defeat gives "Подряд: 1", and the pass still reaches the alleys.
    h.settings.OilPipeLineValve = 4;
    outcomes = { false };
    h.cycle().StartFullCycle();
    EXPECT_EQ(alleys, 3);
    EXPECT_EQ(h.site.visits(Pipeline), 2);
    EXPECT_TRUE(beforeTheAlleys.endsWith(QStringLiteral("Проиграли взяточнику. Подряд: 1")));
}

} // namespace
} // namespace quor::test
