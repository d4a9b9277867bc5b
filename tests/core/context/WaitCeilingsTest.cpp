// Every polling wait of the bot against a page that never lets it end (a layout the bot
// does not know, a countdown that stands still): each is announced with its label and
// ceiling, gives up at its ceiling and not before, takes the error-page road keeping the
// run mode, and the third give-up in a row sends the stall notice.
#include "../fights/FightTestSupport.h"

#include "context/BoundedWait.h"
#include "context/Waits.h"
#include "metro/RatHunt.h"
#include "run/BotStatus.h"

namespace quor::test {
namespace {

using namespace FightPages;

// The address showFrozen() opens. The constructor routes the rat search and the thimble click here
// too, so those clicks reload the same page instead of moving on.
const QString Frozen = GamePages::Base + QStringLiteral("/frozen/");
const QString Timer1 = QStringLiteral("Timer1");

// Each test drives one wait directly, without the cycle around it, on virtual time. The fake site
// keeps answering with the same HTML, so a wait can end only by its own ceiling, by a scheduled
// stop, or by a page the test swaps in.
class WaitCeilingsTest : public FightTest {
protected:
    struct Case {
        const char *name;
        const WaitKind &kind;
        QString page; // the page the wait polls; it never changes
        std::function<StepResult(WaitCeilingsTest &)> wait;
        // Also the tolerance of the time checks: the status is sampled two polls after the start,
        // and the give-up may come up to two polls after the ceiling. Too small a value makes
        // correct waits fail.
        qint64 pollMs; // the longest a poll of the wait takes
        // In seconds, unlike pollMs. Without a value, the wait must announce no expected end at
        // all.
        std::optional<qint64> countdownS; // what the page's countdown promises
    };

    WaitCeilingsTest()
    {
        // With these ways out switched off, the low-health and wanted cases have to stay in their
        // waits.
        h.settings.GoToDozorIfLowHPOrLevelMilitia = false;
        h.settings.GoToMineIfLowHPOrLevelMilitia = false;
        h.settings.GoToDozor = false;
        // The fake site matches a part of the onclick text. These two strings must keep occurring
        // in the rat hunt and thimbles pages built in cases().
        h.site.onclick(QStringLiteral("metroSearchRat"), Frozen);
        h.site.onclick(QStringLiteral("guess/' + 0)"), Frozen);
        // Equal bounds leave nothing to draw, so the pause between opponent searches is fixed and
        // the case's 8000 ms poll bound holds.
        h.settings.DelayForNextFindEnemy = 1;
        h.settings.DelayForNextFindEnemyTo = 1;
        // 2,592,000,000 ms does not fit a 32-bit int, hence the LL on the first factor.
        h.time.setHorizon(30LL * 24 * 3600 * 1000); // many long waits in one test
    }

    // Puts the browser on the frozen page (served at the alleys, the search again and the
    // next game of thimbles too, so that the waits' own clicks land there) and copies it.
    void showFrozen(const QString &html)
    {
        // The addresses are registered before the browser goes there; in the other order it would
        // load the page of the previous case.
        for (const QString &url :
            { Frozen, FightPages::Alley, GamePages::Base + QStringLiteral("/alley/search/again/"),
                GamePages::Base + QStringLiteral("/thimble/play/9") })
            h.site.page(url, html);
        h.bot().page().GoToUrl(Frozen);
    }

    // The order matters to the streak test, which takes the shift by back() and the rest by index
    // 2. Put new cases between the rest and the shift, or change those uses too.
    static std::vector<Case> cases()
    {
        const QString patrolLine = QStringLiteral(
            "<A href=\"/alley/patrol/leave/\">Улизнуть с патрулирования</A>"
            "<P>Патрулирование: <SPAN id=patrol class=value timer=\"600\">00:10:00</SPAN></P>");
        Page lowHealth = with({});
        lowHealth.hp = 100;
        Page wanted = with({});
        wanted.wanted = 2;
        return {
            { "health", Waits::Health, page(lowHealth),
                [](WaitCeilingsTest &t) { return t.h.bot().fights().EnterAlleys(); }, 181000,
                std::nullopt },
            { "wanted level", Waits::Wanted, page(wanted),
                [](WaitCeilingsTest &t) {
                    // This case needs pages besides the frozen one: the square offers the link to
                    // the police, and the police page has no content beyond its title. They are
                    // registered when the wait starts, after showFrozen().
                    t.h.site.page(
                        Square, page(with(QStringLiteral("<A href=\"/police/\">Милиция</A>"))));
                    t.h.site.page(Police, page(with({}, QStringLiteral("Милиция"))));
                    return t.h.bot().fights().EnterAlleys();
                },
                601000, std::nullopt },
            { "rest", Waits::NextAttack,
                page(with(rest(QStringLiteral("00:05:00")), QStringLiteral("[00:05:00] Закоулки"))),
                [](WaitCeilingsTest &t) { return t.h.bot().fights().waits().WaitForNextAttack(); },
                3000, 300 },
            { "jail", Waits::Release, page(with({}, QStringLiteral("[00:05:00] Милиция"))),
                [](WaitCeilingsTest &t) { return t.h.bot().fights().waits().WaitForRelease(); },
                3000, 300 },
            { "patrol", Waits::Patrol,
                page(with(patrolLine, QStringLiteral("[00:10:00] Закоулки"))),
                [](WaitCeilingsTest &t) { return t.h.bot().patrol().WaitPatrolEnd(); }, 3000, 600 },
            { "ore search", Waits::OreSearch,
                page(with(QStringLiteral("<SPAN id=metrodig class=value timer=\"300\">00:05:00"
                                         "</SPAN>"),
                    QStringLiteral("[00:05:00] Метро"))),
                [](WaitCeilingsTest &t) { return t.h.bot().metro().WaitOreSearchEnd(); }, 4000,
                300 },
            { "rat hunt", Waits::RatHunt,
                page(with(QStringLiteral("<DIV class=button onclick=\"metroSearchRat(this)\">"
                                         "Искать</DIV>"),
                    QStringLiteral("[00:05:00] Метро"))),
                [](WaitCeilingsTest &t) {
                    RatHunt rats(t.h.bot().context());
                    return rats.run();
                },
                6000, 300 },
            { "opponents", Waits::OpponentSearch,
                page(with(opponent({ QStringLiteral("Громила"), {}, 7,
                              { 9000, 9000, 9000, 9000, 9000, 9000, 9000 } })
                    + searchAgainLink())),
                [](WaitCeilingsTest &t) {
                    // The one opponent on offer has 9000 in all seven values, which keeps the loop
                    // searching. OpponentLoop() has a result type of its own, converted here so
                    // that the case fits the common signature.
                    return toStepResult(t.h.bot().fights().search().OpponentLoop());
                },
                8000, std::nullopt },
            { "thimbles", Waits::Thimbles,
                page(with(QStringLiteral("<DIV>Осталось попыток: <SPAN id=naperstki-left>3</SPAN>"
                                         "<DIV class=thimble onclick=\"thimbleGuess('/thimble/"
                                         "guess/' + 0)\">?</DIV><A href=\"/thimble/play/9\">"
                                         "Ещё</A></DIV>"),
                    QStringLiteral("Наперсточник Моня Шац"))),
                [](WaitCeilingsTest &t) { return t.h.bot().thimbles().resume(); }, 6000,
                std::nullopt },
            { "shift", Waits::Shift, page(with({}, QStringLiteral("[01:00:00] ШаурБургерс"))),
                [](WaitCeilingsTest &t) { return t.h.bot().job().WaitShiftEnd(); }, 3000, 3600 },
        };
    }
};

// The cases share one bot, so each iteration first undoes what the previous give-up left: the stop
// request, the armed restart and the history.
TEST_F(WaitCeilingsTest, EveryWaitGivesUpAtItsCeilingAndTakesTheErrorRoad)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        h.bot().run().clearStop();
        // The previous case armed this timer. Left enabled, it could expire during the next wait
        // and interfere with it.
        h.time.setEnabled(Timer1, false);
        // A mode other than Full, because the Stop command puts the mode back to Full: a give-up
        // that went through Stop would show in the check below.
        h.bot().run().setRunMode(RunMode::MetroOnly);
        showFrozen(c.page);

        const qint64 start = h.time.nowMs();
        BotStatus::Activity seen;
        // Scheduled before the wait because c.wait() returns only after the give-up; the callback
        // runs while the wait lets virtual time pass. Two polls must be shorter than the ceiling,
        // or nothing is sampled and the label check fails.
        h.time.at(start + c.pollMs * 2, [&] { seen = h.bot().status().activity(); });
        const StepResult result = c.wait(*this);
        const qint64 elapsed = h.time.nowMs() - start;

        // Announced: the label, the ceiling from the wait's start, the countdown's end.
        EXPECT_EQ(seen.label, c.kind.label);
        // ASSERT rather than EXPECT, as the next line dereferences the value.
        ASSERT_TRUE(seen.ceilingMs.has_value());
        EXPECT_NEAR(double(*seen.ceilingMs - start), double(c.kind.ceilingMs()), 2.0 * c.pollMs);
        ASSERT_EQ(seen.expectedEndMs.has_value(), c.countdownS.has_value());
        if (c.countdownS) {
            // The page's countdown stands still, so each reading promises the full span again from
            // that moment. For the rest, sampled at 6 s with 300 s on the page, the expected end
            // is about 306 s after the start, not 300 s.
            EXPECT_NEAR(double(*seen.expectedEndMs - (start + c.pollMs * 2)),
                double(*c.countdownS * 1000), 2.0 * c.pollMs);
        }

        // Given up at the ceiling, not before.
        EXPECT_EQ(result, StepResult::EndOfRun);
        EXPECT_GE(elapsed, c.kind.ceilingMs());
        // For a wait with 3000 ms polls the give-up must fall within 6 s after the ceiling.
        EXPECT_LT(elapsed, c.kind.ceilingMs() + 2 * c.pollMs);
        const QString line = QStringLiteral("Ожидание «%1» длится дольше %2, страница «%3»: "
                                            "ожидание прервано.")
                                 .arg(c.kind.label, spanText(c.kind.ceilingMs()),
                                     pageTitle(h.bot().page().PageText()));
        EXPECT_TRUE(h.op.history.contains(line)) << h.op.history.join(u'\n').toStdString();
        // The error-page road: stopped, the run mode kept, the restart armed.
        EXPECT_TRUE(h.bot().run().stopRequested());
        EXPECT_EQ(h.bot().run().runMode(), RunMode::MetroOnly);
        EXPECT_TRUE(h.time.isEnabled(Timer1));
        EXPECT_EQ(h.bot().status().activity().label, BotStatus::WaitingForRestart);
    }
}

TEST_F(WaitCeilingsTest, TheThirdGiveUpInARowSendsTheStallNoticeAndAReadCharacterPageEndsTheStreak)
{
    // A copy, not a reference: the vector returned by cases() is gone after this statement.
    const Case shift = cases().back();
    // One give-up of the shift wait. The stop request left by the previous one is cleared first,
    // or the wait would end for that reason and not at its ceiling.
    auto giveUp = [&] {
        h.bot().run().clearStop();
        h.time.setEnabled(Timer1, false); // no restart runs in between
        showFrozen(shift.page);
        EXPECT_EQ(shift.wait(*this), StepResult::EndOfRun);
    };
    const QString notice
        = QStringLiteral("stall: \r\rОжидание «Смена в шаурбургерсе» прервано 3 раза подряд");
    giveUp();
    giveUp();
    EXPECT_TRUE(h.op.notices.isEmpty());
    giveUp();
    EXPECT_EQ(h.op.notices, QStringList { notice });
    // mid(7) drops the "stall: " prefix, seven characters with the space; the popup carries the
    // rest, including the two leading \r.
    EXPECT_EQ(h.op.popups, QStringList { notice.mid(7) });

    // Another wait given up in between starts the count again.
    h.op.notices.clear();
    // A fourth give-up in the row sends no second notice. The rest's give-up then breaks the row,
    // so the two shifts after it count as one and two.
    giveUp();
    h.bot().run().clearStop();
    h.time.setEnabled(Timer1, false);
    showFrozen(cases()[2].page);
    cases()[2].wait(*this);
    giveUp();
    giveUp();
    EXPECT_TRUE(h.op.notices.isEmpty());

    // A pass that read the character page and gave up nothing ends the streak (the pass
    // of the give-ups ends first).
    h.bot().status().characterPageRead();
    // This pass contains the give-ups, so reading the character page in it does not clear the
    // streak: the count stays at two and the next give-up is the third.
    h.bot().status().passEnded();
    EXPECT_TRUE(h.op.notices.isEmpty());
    giveUp(); // the third in a row still
    EXPECT_EQ(h.op.notices.size(), 1);
    h.op.notices.clear();
    // Ends the pass that held the third give-up. Only the following pass, with a page read and no
    // give-up, clears the count, so two more stay silent and the third sends a notice.
    h.bot().status().passEnded();
    h.bot().status().characterPageRead();
    h.bot().status().passEnded();
    giveUp();
    giveUp();
    EXPECT_TRUE(h.op.notices.isEmpty());
    giveUp();
    EXPECT_EQ(h.op.notices.size(), 1);
}

// The wait must tell a page without a rest from one still counting: the first ends in NextPass
// with the pause between attacks, the second goes on until stopped.
TEST_F(WaitCeilingsTest, ARestThatRanOutWhileTheBotWasElsewhereEndsTheWaitAtOnce)
{
    h.settings.DelayForNextAttack = 1;
    h.settings.DelayForNextAttackTo = 1;
    struct Page {
        const char *name;
        QString html;
        bool ends;
    };
    const Page pages[] = {
        { "the alleys without a rest", page(with(searchForms())), true },
        { "a rest still counting",
            page(with(rest(QStringLiteral("00:03:00")), QStringLiteral("[00:03:00] Закоулки"))),
            false },
    };
    for (const Page &p : pages) {
        SCOPED_TRACE(p.name);
        h.op.history.clear();
        h.bot().run().clearStop();
        showFrozen(p.html);
        const qint64 start = h.time.nowMs();
        // The stop comes after 60 s, well before the 180 s on the counting page, so that case ends
        // by the stop with EndOfRun. The page without a rest must be done long before.
        h.stopAt(start + 60000);
        const StepResult result = h.bot().fights().waits().WaitForNextAttack();
        EXPECT_EQ(result, p.ends ? StepResult::NextPass : StepResult::EndOfRun);
        EXPECT_EQ(h.op.history.contains(QStringLiteral("Активирована задержка между нападениями.")),
            p.ends);
        if (p.ends) {
            EXPECT_LT(h.time.nowMs() - start, 6000); // one poll and the pause
        }
    }
}

// Both pages lack a jail countdown: one has the police title without a time, the other is the
// alleys. Either must end the wait within about one poll.
TEST_F(WaitCeilingsTest, AJailThatIsOverOrAPageThatIsNoPolicePageEndsTheRelease)
{
    const QString pages[]
        = { page(with({}, QStringLiteral("Милиция"))), page(with(searchForms())) };
    for (const QString &html : pages) {
        h.bot().run().clearStop();
        showFrozen(html);
        const qint64 start = h.time.nowMs();
        // A guard: a wait that wrongly goes on is stopped after a minute and fails the checks,
        // instead of running to its ceiling.
        h.stopAt(start + 60000);
        EXPECT_EQ(h.bot().fights().waits().WaitForRelease(), StepResult::NextPass);
        EXPECT_LT(h.time.nowMs() - start, 4000);
    }
}

// Neither the title nor the body gives a time here, so the leave link alone tells that the patrol
// lasts.
TEST_F(WaitCeilingsTest, APatrolPageWithoutItsCountdownKeepsThePatrolUntilTheLeaveLinkGoes)
{
    h.settings.DelayForAfterDozor = 1;
    h.settings.DelayForAfterDozorTo = 1;
    const QString running = page(with(QStringLiteral("<P>Вы на патрулировании.</P><A "
                                                     "href=\"/alley/patrol/leave/\">Улизнуть с "
                                                     "патрулирования</A>")));
    showFrozen(running);
    const qint64 start = h.time.nowMs();
    // After ten minutes both the served page and the one in the browser change, so the wait sees
    // the link gone whether it reads the shown page or loads it again.
    h.time.at(start + 600000, [this] {
        h.site.page(Frozen, page(with(searchForms())));
        h.game.show(Frozen);
    });
    EXPECT_EQ(h.bot().patrol().WaitPatrolEnd(), StepResult::NextPass);
    EXPECT_GE(h.time.nowMs() - start, 600000);
    // The 10 s allow for the poll that notices the change and the short pause after the patrol.
    EXPECT_LT(h.time.nowMs() - start, 610000);
}

// Runs over Waits::all(), so a wait kind added to that list is checked here without a new case.
TEST(WaitTable, EveryCeilingCoversTheGamesLongestWithAMargin)
{
    for (const WaitKind *kind : Waits::all()) {
        SCOPED_TRACE(kind->label.toStdString());
        EXPECT_FALSE(kind->label.isEmpty());
        EXPECT_GT(kind->marginMs, 0);
        EXPECT_EQ(kind->ceilingMs(), kind->longestMs + kind->marginMs);
    }
    // The option's largest values: a 120-minute patrol, an 8-hour shift.
    EXPECT_GE(Waits::Patrol.longestMs, 120 * 60 * 1000);
    EXPECT_GE(Waits::Shift.longestMs, 8 * 3600 * 1000);
}

// A countdown is read only from the full [hh:mm:ss] form: 1 h 2 min 3 s gives 3600 + 120 + 3 =
// 3723. An expired one reads as 0, which differs from no countdown. The title keeps its bracketed
// part either way, and is empty when the page has none.
TEST(PageTitle, CountdownAndTitleReadings)
{
    struct Case {
        const char *text;
        std::optional<qint64> seconds;
        const char *title;
    };
    const Case cases[] = {
        { "<HEAD><TITLE>[01:02:03] Закоулки</TITLE>", 3723, "[01:02:03] Закоулки" },
        { "<TITLE>[00:00:00] Метро</TITLE>", 0, "[00:00:00] Метро" },
        { "<TITLE>Закоулки</TITLE>", std::nullopt, "Закоулки" },
        { "<TITLE>[1:2] x</TITLE>", std::nullopt, "[1:2] x" },
        { "<TITLE>[aa:bb:cc] x</TITLE>", std::nullopt, "[aa:bb:cc] x" },
        { "no title", std::nullopt, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(titleCountdownSeconds(QString::fromUtf8(c.text)), c.seconds);
        EXPECT_EQ(pageTitle(QString::fromUtf8(c.text)), QString::fromUtf8(c.title));
    }
}

} // namespace
} // namespace quor::test
