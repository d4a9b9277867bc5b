// The fight result page: parsing, the loot in the statistics and the lists, the report,
// and what follows a fight.
#include "fights/FightOutcome.h"
#include "FightTestSupport.h"

namespace quor::test {
namespace {

using namespace FightPages;

// The winner's name is compared whole with the character's own nick, so Vasya2 is not Vasya, and a
// page without the winner marker counts as a loss.
TEST(FightResultTest, ReadsWinnerMoneyExperienceAndOre)
{
    struct Case {
        const char *name;
        QString page;
        bool won;
        QString moneyText;
        int money;
        QString experience;
        QString oreText;
        int ore;
    };
    // Vasya wins on this page until the marker is renamed, so the loss expected below comes from
    // the missing marker and not from the name.
    QString noWinner = result(QStringLiteral("Vasya"), QStringLiteral("10"), {}, {});
    noWinner.replace(QStringLiteral("Победитель"), QStringLiteral("Итог"));
    // The arguments of result() are winner, coins, experience and ore. The text keeps its
    // separator while the number drops it (1.234 is 1234, 1,000 is 1000), a loss puts a minus
    // before both, and missing experience or ore reads as 0. A lost result still holds the 15 and
    // the 3 found on the page.
    const Case cases[] = {
        { "won 1.234 with ore", result("Vasya", "1.234", "15", "3"), true, "1.234", 1234, "15", "3",
            3 },
        { "lost 150", result("Petya", "150", "15", "3"), false, "-150", -150, "15", "3", 3 },
        { "won without ore", result("Vasya", "20", "5", {}), true, "20", 20, "5", "0", 0 },
        { "won without experience", result("Vasya", "1,000", {}, {}), true, "1,000", 1000, "0", "0",
            0 },
        { "no winner marker: lost", noWinner, false, "-10", -10, "0", "0", 0 },
        { "another nick that begins alike", result("Vasya2", "5", {}, {}), false, "-5", -5, "0",
            "0", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FightResult r = FightResult::read(c.page, QStringLiteral("Vasya"));
        EXPECT_EQ(r.Won, c.won);
        EXPECT_EQ(r.MoneyText, c.moneyText);
        EXPECT_EQ(r.Money, c.money);
        EXPECT_EQ(r.ExperienceText, c.experience);
        EXPECT_EQ(r.OreText, c.oreText);
        EXPECT_EQ(r.Ore, c.ore);
    }
}

TEST(FightResultTest, SummaryOfALossShowsNoExperienceOrOre)
{
    // The fields of this loss hold experience 15 and ore 3; it is Summary() that shows them as 0.
    // Code that uses the fields directly has to look at Won first.
    const FightResult lost
        = FightResult::read(result("Petya", "150", "15", "3"), QStringLiteral("Vasya"));
    EXPECT_EQ(lost.Summary(),
        QStringLiteral(
            "Атака завершена\r\rПолучено монет: -150\rПолучено опыта: 0\rПолучено руды: 0"));
    const FightResult won
        = FightResult::read(result("Vasya", "1.234", "15", "3"), QStringLiteral("Vasya"));
    EXPECT_EQ(won.Summary(),
        QStringLiteral(
            "Атака завершена\r\rПолучено монет: 1.234\rПолучено опыта: 15\rПолучено руды: 3"));
}

// After the result page the outcome goes back to the alleys. Both countdowns there stand at zero,
// so the rest wait that follows a fight can end at once.
class FightOutcomeTest : public FightTest {
protected:
    FightOutcomeTest()
    {
        alley.title = QStringLiteral("[00:00:00] Закоулки");
        alley.body = rest(QStringLiteral("00:00:00"));
        h.settings.DelFromBlackListIfNotReceivedCrystal = false;
    }
    // The page is shown and its code fetched first, since run() is given the opponent's nick and
    // not the page. The opponent is Petya whoever the page names as the winner.
    StepResult fight(const QString &resultPage)
    {
        h.site.page(Fight, resultPage);
        h.game.show(Fight);
        h.bot().page().GetHTMLCode();
        return h.bot().fights().outcome().run(QStringLiteral("Petya"));
    }
};

TEST_F(FightOutcomeTest, AWonFightCountsTheLootAppliesTheListsAndReports)
{
    h.settings.FlagIfFinishedFight = 1;
    // Starts at 100 so that adding can be told from overwriting: 100 + 1234 = 1334.
    h.statistics.robbedGold = 100;
    EXPECT_EQ(fight(result("Vasya", "1.234", "15", "3")), StepResult::NextPass);
    EXPECT_EQ(h.statistics.robbedGold, 1334);
    EXPECT_EQ(h.statistics.robbedOre, 3);
    EXPECT_EQ(h.statistics.totalOre(), 3); // refreshed
    EXPECT_EQ(h.bot().status().counters().fightsWon, 1u);
    EXPECT_EQ(h.bot().status().counters().fightsLost, 0u);
    EXPECT_EQ(h.controls.lines(TargetLists::BlackListNicks).size(), 1); // B+ at 800 or more
    EXPECT_EQ(h.controls.lines(TargetLists::BlackListNicksWithCrystal).size(), 1); // C+
    // The history takes the summary on one line with a space for each carriage return, hence the
    // two spaces after the first sentence. The popup below keeps the returns.
    EXPECT_TRUE(posted(QStringLiteral(
        "Атака завершена  Получено монет: 1.234 Получено опыта: 15 Получено руды: 3")));
    EXPECT_EQ(h.op.popups,
        QStringList { QStringLiteral(
            "Атака завершена\r\rПолучено монет: 1.234\rПолучено опыта: 15\rПолучено руды: 3") });
    EXPECT_EQ(h.op.sounds, 0);
    // The report is not the end of run(): it goes on into the rest wait before it returns
    // NextPass.
    EXPECT_TRUE(posted(QStringLiteral("Ждем следующей возможности атаковать.")));
}

// Every fight goes into the day's totals: a win with its coins and ore, a loss with the
// coins it cost.
TEST_F(FightOutcomeTest, EveryFightGoesIntoTheDaysTotals)
{
    struct Case {
        const char *name;
        QString page;
        qint64 won, lost, coinsWon, coinsLost, ore;
    };
    // Coins lost are stored without the sign, 150 and not -150, and the ore on a lost page is not
    // counted. A loss of 0 coins is still a fight lost.
    const Case cases[] = {
        { "won with ore", result("Vasya", "1.234", "15", "3"), 1, 0, 1234, 0, 3 },
        { "won without ore", result("Vasya", "20", "5", {}), 1, 0, 20, 0, 0 },
        { "lost 150", result("Petya", "150", "15", "3"), 0, 1, 0, 150, 0 },
        { "lost nothing", result("Petya", "0", {}, {}), 0, 1, 0, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row keeps the totals from adding up, and the fixed date makes the
        // day written the same as the day read back.
        DailyStatistics daily([] { return QDate(2026, 12, 14); });
        h.statistics.setDaily(&daily);
        fight(c.page);
        const DayTotals day = daily.day(QDate(2026, 12, 14));
        EXPECT_EQ(day[DayCount::FightsWon], c.won);
        EXPECT_EQ(day[DayCount::FightsLost], c.lost);
        EXPECT_EQ(day[DayCount::CoinsWon], c.coinsWon);
        EXPECT_EQ(day[DayCount::CoinsLost], c.coinsLost);
        EXPECT_EQ(day[DayCount::OreFights], c.ore);
        // The object lives for one round of the loop, so the statistics must let go of its address
        // before it is destroyed.
        h.statistics.setDaily(nullptr);
    }
}

// The page holds 150 coins, experience 15 and ore 3, yet the totals stay at 0: the coins are not
// subtracted from robbedGold either, and the line already on the black list stays as it was.
TEST_F(FightOutcomeTest, ALostFightCountsNothingAndChangesNoList)
{
    h.settings.FlagIfFinishedFight = 0;
    h.controls.setLines(TargetLists::BlackListNicks, { QStringLiteral("Petya=1") });
    EXPECT_EQ(fight(result("Petya", "150", "15", "3")), StepResult::NextPass);
    EXPECT_EQ(h.statistics.robbedGold, 0);
    EXPECT_EQ(h.statistics.robbedOre, 0);
    EXPECT_EQ(h.bot().status().counters().fightsWon, 0u);
    EXPECT_EQ(h.bot().status().counters().fightsLost, 1u);
    EXPECT_EQ(
        h.controls.lines(TargetLists::BlackListNicks), QStringList { QStringLiteral("Petya=1") });
    EXPECT_TRUE(posted(QStringLiteral(
        "Атака завершена  Получено монет: -150 Получено опыта: 0 Получено руды: 0")));
    EXPECT_TRUE(h.op.popups.isEmpty());
    EXPECT_EQ(h.op.sounds, 0);
}

TEST_F(FightOutcomeTest, FinishActionByFlag)
{
    struct Case {
        int flag;
        int popups;
        int sounds;
    };
    // 1 is the popup, 2 the sound and 3 both, while 0 and 4 give neither. The page below is a
    // loss, so the notice does not depend on winning.
    for (const Case &c : { Case { 0, 0, 0 }, Case { 1, 1, 0 }, Case { 2, 0, 1 }, Case { 3, 1, 1 },
             Case { 4, 0, 0 } }) {
        SCOPED_TRACE(c.flag);
        h.op.popups.clear();
        h.op.sounds = 0;
        h.settings.FlagIfFinishedFight = quint8(c.flag);
        fight(result("Petya", "1", {}, {}));
        EXPECT_EQ(h.op.popups.size(), c.popups);
        EXPECT_EQ(h.op.sounds, c.sounds);
    }
}

TEST_F(FightOutcomeTest, WithoutTheResultMarkerTheRunEndsSilentlyWithoutStop)
{
    // Winner and loot stay on the page and just the heading changes, so the heading decides
    // whether a fight is read at all.
    QString page = result("Vasya", "1.234", "15", "3");
    page.replace(QStringLiteral("Результат боя №"), QStringLiteral("Бой №"));
    EXPECT_EQ(fight(page), StepResult::EndOfRun);
    EXPECT_EQ(h.bot().status().counters().fightsWon + h.bot().status().counters().fightsLost, 0u)
        << "no fight was read";
    EXPECT_FALSE(h.bot().run().stopRequested());
    EXPECT_TRUE(h.op.history.isEmpty());
    EXPECT_EQ(h.statistics.robbedGold, 0);
}

TEST_F(FightOutcomeTest, AfterTheFightRolls)
{
    struct Case {
        const char *name;
        bool patrolOffered;
        bool patrolBuilt;
        int dozorProcent;
        bool metroAllowed;
        int level;
        std::vector<int> rolls; // the 1 ... 100 draws, in order
        const char *expected; // the hand-over, or "" for the wait
    };
    // A chance setting of n means (n + 1) x 10 %: 9 is 100 %, 0 is 10 %, 2 is 30 %. A roll hits
    // when it is not above the chance, so 10 hits at 10 % and 11 misses, 30 hits at 30 % and 31
    // misses. The patrol is rolled first, the metro if that misses or does not apply. At level 4
    // the metro roll is still drawn, but even a hit leads to the wait.
    const Case cases[] = {
        { "patrol at 100 %", true, true, 9, false, 7, { 100 }, "StartPatrol" },
        { "patrol missed at 10 %: the metro roll", true, true, 0, true, 7, { 11, 20 },
            "GoToMetro" },
        { "patrol at 10 % hit", true, true, 0, true, 7, { 10 }, "StartPatrol" },
        { "patrol not built: no roll; metro", true, false, 9, true, 7, { 30 }, "GoToMetro" },
        { "metro roll missed", false, true, 9, true, 7, { 31 }, "" },
        { "metro hit at level 4: the wait", false, true, 9, true, 4, { 1 }, "" },
        { "metro not allowed: no roll", false, true, 9, false, 7, {}, "" },
    };
    h.settings.GoToDozor = true;
    h.settings.GoToMineAfterFight = true;
    h.settings.GoToMineProcent = 2; // 30 %
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        handovers.clear();
        h.op.history.clear();
        // The draws are read back below, so those of the row before must go.
        h.rng.clearDraws();
        FightHandovers &to = h.bot().fights().handovers();
        to.StartPatrol = c.patrolBuilt ? record("StartPatrol") : nullptr;
        to.GoToMetro = record("GoToMetro");
        h.settings.DozorProcent = c.dozorProcent;
        h.bot().state().MetroAllowed = c.metroAllowed;
        h.bot().state().character.CharacterLevel = c.level;
        alley.body = rest(QStringLiteral("00:00:00")) + (c.patrolOffered ? patrolOffer() : "");
        // First the delay of 1 ... 3 s and the page pause after "alley" (each with its
        // milliseconds), then the rolls.
        for (int first : { 1, 0, 1, 0 })
            h.rng.push(first);
        // Scripted values are used in the order pushed, so these stand behind the four above. One
        // draw more or fewer ahead of the rolls would shift them all.
        for (int roll : c.rolls)
            h.rng.push(roll);
        fight(result("Vasya", "1", {}, {}));
        std::vector<int> rolls;
        for (const auto &draw : h.rng.draws()) {
            // The bounds 1 and 100 pick the rolls out from among the delays. Comparing the whole
            // list then also catches a roll that should not have been made.
            if (draw.lo == 1 && draw.hi == 100)
                rolls.push_back(draw.value);
        }
        EXPECT_EQ(rolls, c.rolls);
        EXPECT_EQ(handovers,
            *c.expected ? QStringList { QString::fromLatin1(c.expected) } : QStringList());
        EXPECT_EQ(posted(QStringLiteral("Ждем следующей возможности атаковать.")), !*c.expected);
    }
}

TEST_F(FightOutcomeTest, ArrestAfterTheFightWaitsForRelease)
{
    // Only the title differs from the fixture's alley page; the rest block is still in the body.
    // So the title decides that the police wait runs and the rest wait does not, and its zero
    // countdown lets that wait end.
    alley.title = QStringLiteral("[00:00:00] Милиция");
    EXPECT_EQ(fight(result("Vasya", "1", {}, {})), StepResult::NextPass);
    EXPECT_TRUE(posted(QStringLiteral("Ожидаем освобождения")));
    EXPECT_FALSE(posted(QStringLiteral("Ждем следующей возможности атаковать.")));
}

} // namespace
} // namespace quor::test
