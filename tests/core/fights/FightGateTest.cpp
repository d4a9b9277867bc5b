// The fight gate on the alley page: patrol, rest period, health, police, and the waits.
#include "FightTestSupport.h"

#include "run/BotStatus.h"

namespace quor::test {
namespace {

using namespace FightPages;

// The hunting-club hand-over is where a pass ends in these tests: it counts in fightFlows and
// returns NextPass. A wait or a police visit can end in NextPass as well, so the counter, not the
// result, tells an open gate from a closed one.
class FightGateTest : public FightTest {
protected:
    FightGateTest() { stopAtTheFightFlow(); }
};

// Two limits share one setting. With 70 set, the limit for entering lies one point lower (69.5 %
// passes, 68.9 % does not), but a wait once begun holds out for the full 70 %, so 69.9 % does not
// end it.
TEST_F(FightGateTest, HealthJustAboveTheThresholdLessOnePassesAndBelowItWaitsForTheFullValue)
{
    h.settings.MinPercentForFight = 70;
    h.settings.GoToDozorIfLowHPOrLevelMilitia = false;
    h.settings.GoToMineIfLowHPOrLevelMilitia = false;

    alley.hp = 695; // 69.5 %
    EXPECT_EQ(h.bot().fights().EnterAlleys(), StepResult::NextPass);
    EXPECT_EQ(fightFlows, 1);
    EXPECT_FALSE(posted(QStringLiteral("Слишком мало здоровья для нападения")));

    // 68.9 %: blocked; the wait goes on at 69.9 % and ends at 70.0 %.
    alley.hp = 689;
    // The first pass may have moved the fake clock, so the times below count from here.
    const qint64 start = h.time.nowMs();
    // The changes fall between rechecks: 69.9 % set at 200 s is seen at about 360 s and refused,
    // 70.0 % set at 400 s is seen at about 540 s and accepted. showAlley() is needed because
    // changing alley alone leaves the loaded page as it was.
    h.time.at(start + 200000, [this] {
        alley.hp = 699;
        showAlley();
    });
    h.time.at(start + 400000, [this] {
        alley.hp = 700;
        showAlley();
    });
    EXPECT_EQ(h.bot().fights().EnterAlleys(), StepResult::NextPass);
    EXPECT_EQ(fightFlows, 2);
    EXPECT_TRUE(posted(QStringLiteral("Слишком мало здоровья для нападения")));
    EXPECT_TRUE(posted(QStringLiteral("Ждем восстановления здоровья")));
    // Three rechecks of 180 s (and a little): at about 180, 360 and 540 s.
    EXPECT_GE(h.time.nowMs() - start, 3 * 180000);
    // A fourth recheck would bring the total to 720 s and fail here.
    EXPECT_LT(h.time.nowMs() - start, 4 * 180000);
}

TEST_F(FightGateTest, LowHealthTakesThePatrolOrTheMetroWhenTheyApply)
{
    struct Case {
        const char *name;
        bool offered;
        int gold;
        int level;
        bool patrolBuilt;
        const char *expected; // the hand-over, or "" for the health wait
    };
    // The rows give the order of choice at low health. The patrol comes first if it is offered,
    // has a hand-over and the character holds at least 10 coins; otherwise the metro, from level 5
    // up; otherwise the wait. 9 coins, a missing offer or an empty StartPatrol each send the same
    // level 7 character on to the metro.
    const Case cases[] = {
        { "patrol", true, 10, 7, true, "StartPatrol" },
        { "money below 10: metro", true, 9, 7, true, "GoToMetro" },
        { "no patrol offered: metro", false, 100, 7, true, "GoToMetro" },
        { "patrol not built yet: metro", true, 100, 7, false, "GoToMetro" },
        { "level below 5: the wait", false, 100, 4, true, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all rows, so the records of the row before have to go, or they would
        // be counted again.
        handovers.clear();
        h.op.history.clear();
        FightHandovers &to = h.bot().fights().handovers();
        to.StartPatrol = c.patrolBuilt ? record("StartPatrol") : nullptr;
        to.GoToMetro = record("GoToMetro");
        h.bot().state().character.CharacterLevel = c.level;
        alley.hp = 100;
        alley.gold = c.gold;
        alley.body = c.offered ? patrolOffer() : QString();
        // The wait needs a cure from outside: full health is shown one second in, and a later
        // recheck finds it.
        if (!*c.expected) {
            h.time.after(1000, [this] {
                alley.hp = 1000;
                showAlley();
            });
        }
        h.bot().fights().EnterAlleys();
        EXPECT_EQ(handovers,
            *c.expected ? QStringList { QString::fromLatin1(c.expected) } : QStringList());
        EXPECT_EQ(posted(QStringLiteral("Ждем восстановления здоровья")), !*c.expected);
    }
}

// Health stays at 50 %, so the raid is the way out of the wait. It falls due at 200 s, too late
// for the recheck at about 180 s, and is taken at about 360 s. The pass then ends without a fight.
TEST_F(FightGateTest, ACarRaidDueDuringTheHealthWaitRunsAndEndsThePass)
{
    h.settings.MinPercentForFight = 70;
    h.settings.GoToDozorIfLowHPOrLevelMilitia = false;
    h.settings.GoToMineIfLowHPOrLevelMilitia = false;
    int raids = 0;
    bool due = false;
    h.bot().state().carRaid.CheckBombCar = [&due] { return due; };
    h.bot().state().carRaid.GoToBombCar = [&raids] {
        ++raids;
        return StepResult::NextPass;
    };
    alley.hp = 500;
    const qint64 start = h.time.nowMs();
    // Not due at the first recheck (about 180 s), due before the second.
    h.time.at(start + 200000, [&due] { due = true; });
    EXPECT_EQ(h.bot().fights().EnterAlleys(), StepResult::NextPass);
    EXPECT_EQ(raids, 1);
    EXPECT_EQ(fightFlows, 0);
    EXPECT_TRUE(posted(QStringLiteral("Ждем восстановления здоровья")));
    EXPECT_GE(h.time.nowMs() - start, 2 * 180000);
    EXPECT_LT(h.time.nowMs() - start, 3 * 180000);
}

TEST_F(FightGateTest, PolicePathsByWantedLevelMoneyAndConnections)
{
    struct Case {
        const char *name;
        int levelMilitia;
        int wanted;
        bool bribe;
        int gold;
        bool visitsPolice;
        const char *bribeLine; // "" when no bribe line
    };
    // The visit needs a wanted level strictly above the setting: 0 against -1 goes, -1 against -1
    // and 2 against 2 do not, and the unreadable -100 lies below the setting. The bribe depends on
    // the character's level, 7 in the fixture: 7 x 50 = 350 coins, so 350 pays and 349 does not.
    const Case cases[] = {
        { "-1 and wanted 0: the police", -1, 0, false, 5000, true, "" },
        { "-1 and wanted -1: no police", -1, -1, false, 5000, false, "" },
        { "unreadable wanted level: no police", -1, -100, false, 5000, false, "" },
        { "2 and wanted 2: no police", 2, 2, false, 5000, false, "" },
        { "money exactly level x 50: bribe", -1, 1, true, 350, true, "Даем взятку" },
        { "money one short", -1, 1, true, 349, true, "Недостаточно монет для взятки" },
    };
    h.settings.MilitiaNotAttack = false; // the character attacks after the visit
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        // Emptied so that the visit counts below belong to this row alone.
        h.site.requests.clear();
        h.game.clearLog();
        h.settings.LevelMilitia = c.levelMilitia;
        h.settings.MilitiaBribe = c.bribe;
        alley.wanted = c.wanted;
        alley.gold = c.gold;
        Page square;
        square.body = QStringLiteral("<A href=\"/police/\">Милиция</A>");
        // The alley, the square and the police page carry the same coins, so the result does not
        // hang on which of them the amount is read from.
        square.gold = c.gold;
        h.site.page(Square, page(square));
        Page police;
        police.title = QStringLiteral("Милиция");
        police.gold = c.gold;
        police.body = QStringLiteral("<DIV class=button onclick=\"Fine(1);\">Дать взятку</DIV>");
        h.site.page(Police, page(police));
        // The button's script is tied to an address of its own, so a click shows up as a visit to
        // Bribe.
        h.site.onclick(QStringLiteral("Fine"), Bribe);
        h.site.page(Bribe, page(police));

        EXPECT_EQ(h.bot().fights().EnterAlleys(), StepResult::NextPass);
        EXPECT_EQ(h.site.visits(Police), c.visitsPolice ? 1 : 0);
        const QString bribeLine = QString::fromUtf8(c.bribeLine);
        EXPECT_EQ(h.site.visits(Bribe), bribeLine == QStringLiteral("Даем взятку") ? 1 : 0);
        if (!bribeLine.isEmpty()) {
            EXPECT_TRUE(posted(bribeLine));
        }
        EXPECT_FALSE(posted(QStringLiteral("Слишком высокий уровень розыска для нападения")));
    }
}

// The gate remembers the connections line of the police page. The first pass is spent on finding
// it, the second goes straight to the fight although the wanted level is still 3, and the police
// count stays at 1 over both.
TEST_F(FightGateTest, ConnectionsWithThePoliceEndThePassAndSkipThePoliceFromThenOn)
{
    alley.wanted = 3;
    h.site.page(Square, page(with(QStringLiteral("<A href=\"/police/\">Милиция</A>"))));
    h.site.page(Police,
        page(with(QStringLiteral("Связи налажены до 20.12.2026"), QStringLiteral("Милиция"))));
    EXPECT_EQ(h.bot().fights().EnterAlleys(), StepResult::NextPass);
    EXPECT_TRUE(h.bot().fights().gate().PoliceConnections());
    EXPECT_EQ(fightFlows, 0);

    EXPECT_EQ(h.bot().fights().EnterAlleys(), StepResult::NextPass);
    EXPECT_EQ(fightFlows, 1);
    EXPECT_EQ(h.site.visits(Police), 1);
}

// Unlike in the table above, attacking while wanted is forbidden here, so the fight depends on the
// wanted level being read again after the payment.
TEST_F(FightGateTest, ABribeThatBringsTheWantedLevelDownLetsTheCharacterAttack)
{
    h.settings.MilitiaBribe = true;
    h.settings.MilitiaNotAttack = true;
    alley.wanted = 1;
    h.site.page(Square, page(with(QStringLiteral("<A href=\"/police/\">Милиция</A>"))));
    h.site.page(Police,
        page(with(
            QStringLiteral("<DIV onclick=\"Fine(1);\">Дать</DIV>"), QStringLiteral("Милиция"))));
    h.site.onclick(QStringLiteral("Fine"), Bribe);
    // A handler and not a fixed page: the wanted level has to fall at the moment the bribe is
    // requested, so that an alley page loaded afterwards shows -1.
    h.site.handle(Bribe, [this](const FakeSite::Request &) {
        alley.wanted = -1; // paid
        return FakeSite::Page { page(with({}, QStringLiteral("Милиция"))) };
    });
    EXPECT_EQ(h.bot().fights().EnterAlleys(), StepResult::NextPass);
    EXPECT_TRUE(posted(QStringLiteral("Даем взятку")));
    EXPECT_FALSE(posted(QStringLiteral("Слишком высокий уровень розыска для нападения")));
    EXPECT_EQ(fightFlows, 1);
}

TEST_F(FightGateTest, TooHighAWantedLevelWaitsUntilItDrops)
{
    h.settings.GoToDozorIfLowHPOrLevelMilitia = false;
    h.settings.GoToMineIfLowHPOrLevelMilitia = false;
    alley.wanted = 2;
    h.site.page(Square, page(with(QStringLiteral("<A href=\"/police/\">Милиция</A>"))));
    h.site.page(Police, page(with({}, QStringLiteral("Милиция"))));
    // The served page changes without showAlley(), so the drop is noticed when the alley page is
    // loaded again. 500 s lies before the second recheck, which cannot come earlier than 600 s.
    h.time.at(500000, [this] { alley.wanted = -1; });
    EXPECT_EQ(h.bot().fights().EnterAlleys(), StepResult::NextPass);
    EXPECT_TRUE(posted(QStringLiteral("Слишком высокий уровень розыска для нападения")));
    EXPECT_TRUE(posted(QStringLiteral("Ждем снижения уровня розыска")));
    EXPECT_EQ(fightFlows, 1);
    // Rechecks every 300 s plus a draw of 0 ... 299 s.
    int rechecks = 0;
    // The bounds 0 and 299 mark the draw of a recheck, so counting these draws counts the
    // rechecks.
    for (const auto &draw : h.rng.draws())
        rechecks += draw.lo == 0 && draw.hi == 299;
    EXPECT_EQ(rechecks, 2);
}

// The page does offer a patrol, but GoToDozor is off, so the offer must not even cost a draw.
TEST_F(FightGateTest, RestPeriodWaitsWithoutARollWhenNoPatrolOrMetroApplies)
{
    h.settings.GoToDozor = false;
    // Equal bounds make the draw of this delay recognisable below by its 5 and 5.
    h.settings.DelayForNextAttack = 5;
    h.settings.DelayForNextAttackTo = 5;
    // The countdowns in the title and in the rest block both stand at zero already, so nothing on
    // the page holds the wait up.
    alley.title = QStringLiteral("[00:00:00] Закоулки");
    alley.body = rest(QStringLiteral("00:00:00")) + patrolOffer();
    EXPECT_EQ(h.bot().fights().EnterAlleys(), StepResult::NextPass);
    EXPECT_EQ(fightFlows, 0);
    EXPECT_TRUE(posted(QStringLiteral("Ждем следующей возможности атаковать.")));
    EXPECT_TRUE(posted(QStringLiteral("Активирована задержка между нападениями.")));
    for (const auto &draw : h.rng.draws())
        EXPECT_FALSE(draw.lo == 1 && draw.hi == 100) << "a chance roll";
    EXPECT_TRUE(std::any_of(h.rng.draws().begin(), h.rng.draws().end(),
        [](const ScriptedRng::Draw &draw) { return draw.lo == 5 && draw.hi == 5; }));
}

// A zero timer counts as the end of the rest only near its marker. The distance runs from the
// marker's first character to the timer's first: 119 is inside the window, 120 outside.
TEST_F(FightGateTest, RestCountdownEndsTheWaitOnlyWithinTheWindowAfterTheMarker)
{
    struct Case {
        int gap; // characters between the marker's start and the zero timer
        bool ends;
    };
    const Case cases[] = { { 119, true }, { 120, false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gap);
        h.op.history.clear();
        h.bot().run().clearStop();
        const QString marker = QStringLiteral("Отдохните после драки:");
        // The marker has 22 characters, so 97 fillers put the timer at 119 and 98 put it at 120.
        alley.body = QStringLiteral("<P class=rest>") + marker
            + QString(c.gap - marker.size(), u'x') + QStringLiteral("00:00:00</P>");
        showAlley();
        // The row at 120 would not end by itself, so a stop after 60 s ends it with EndOfRun.
        h.stopAt(h.time.nowMs() + 60000);
        const StepResult result = h.bot().fights().waits().WaitForNextAttack();
        EXPECT_EQ(result, c.ends ? StepResult::NextPass : StepResult::EndOfRun);
        EXPECT_EQ(posted(QStringLiteral("Активирована задержка между нападениями.")), c.ends);
    }
}

TEST_F(FightGateTest, RandomPauseOfEqualBoundsIsExactlyThatManyMinutes)
{
    h.settings.RandomDelay = true;
    // With 30 for both bounds the length is fixed, and the chance is what the script below has to
    // supply.
    h.settings.RandomDelayFrom = 30;
    h.settings.RandomDelayTo = 30;
    h.settings.RandomDelayPercent = 5;
    showAlley();
    h.rng.push(5); // the chance: hit at exactly 5 %
    const qint64 start = h.time.nowMs();
    h.bot().status().setActivity(QStringLiteral("Патруль"));
    BotStatus::Activity during;
    // Sampled one minute in, while RandomPause() is still running, because the earlier activity is
    // back by the time it returns.
    h.time.at(start + 60000, [&] { during = h.bot().status().activity(); });
    EXPECT_TRUE(h.bot().fights().waits().RandomPause());
    // Announced with its end, and the activity of before given back.
    EXPECT_EQ(during.label, QStringLiteral("Случайная задержка"));
    ASSERT_TRUE(during.expectedEndMs.has_value());
    EXPECT_EQ(*during.expectedEndMs, start + 30 * 60000);
    EXPECT_EQ(h.bot().status().activity().label, QStringLiteral("Патруль"));
    EXPECT_TRUE(posted(QStringLiteral("Активирована случайная задержка на 30 мин.")));
    EXPECT_GE(h.time.nowMs() - start, 30 * 60000);
    EXPECT_LE(h.time.nowMs() - start, 30 * 60000 + 1000);

    h.op.history.clear();
    h.rng.push(6); // missed
    // True comes back after a pause and without one alike, so the empty history is what shows that
    // no pause was made.
    EXPECT_TRUE(h.bot().fights().waits().RandomPause());
    EXPECT_TRUE(h.op.history.isEmpty());
}

// The leave link shows that a patrol is running. With ResumePatrol empty, as the fixture leaves
// it, the bot stops and asks the player to finish; once a hand-over is set, the same page leads to
// it.
TEST_F(FightGateTest, PatrolRunningWithoutThePatrolActivityStopsWithAMessage)
{
    alley.body = QStringLiteral("<A href=\"/alley/patrol/leave/\">Улизнуть с патрулирования</A>");
    EXPECT_EQ(h.bot().fights().EnterAlleys(), StepResult::EndOfRun);
    EXPECT_TRUE(h.bot().run().stopRequested());
    EXPECT_EQ(
        h.op.messageBoxes, QStringList { QStringLiteral("Завершите все дела и запустите бота.") });

    // The first half left the stop flag set, and it has to go before another pass.
    h.bot().run().clearStop();
    h.bot().fights().handovers().ResumePatrol = record("ResumePatrol");
    EXPECT_EQ(h.bot().fights().EnterAlleys(), StepResult::NextPass);
    EXPECT_EQ(handovers, QStringList { QStringLiteral("ResumePatrol") });
}

TEST_F(FightGateTest, APassOnThePolicePageWaitsForReleaseAndThenGoesOn)
{
    // The character's own address answers with the police page, so the run starts under arrest
    // with a minute on the title's countdown.
    h.site.handle(GamePages::Player, [this](const FakeSite::Request &) {
        return FakeSite::Page { page(with({}, QStringLiteral("[00:01:00] Милиция"))) };
    });
    h.time.at(30000, [this] {
        // Released: the countdown has run out, and the next pass sees the character page.
        h.site.page(GamePages::Player, page(with({}, QStringLiteral("[00:00:00] Милиция"))));
        h.game.show(GamePages::Player);
        h.site.page(GamePages::Player, GamePages::characterPage());
    });
    // A pass that gets this far has left the police page behind. The step stops the cycle, so that
    // Start() returns.
    h.bot().cycle().ladder().add(23, QStringLiteral("probe"), [this] {
        h.bot().cycle().Stop();
        return StepResult::EndOfRun;
    });
    h.cycle().Start();
    EXPECT_TRUE(posted(QStringLiteral("Ожидаем освобождения")));
    EXPECT_GE(h.time.nowMs(), 30000);
}

} // namespace
} // namespace quor::test
