// The factory's surplus thresholds, its visit and hour's rest on PetrikiTimer; the bank's
// entry, the ore amount and its purchase, the certificate for stars or teeth, Stop on the
// way, and the two steps' places in the pass.
#include "BankWorld.h"

#include "bank/BankAndFactory.h"
#include "platform/Timers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quor::test {
namespace {

// The history lines are spelled out here in full, and posted() compares whole entries, so a
// changed wording in the program fails these tests.
const QString GoToFactory = QStringLiteral("Идем на завод");
const QString StartProcessing = QStringLiteral("Запускаем процесс переработки руды");
const QString ByStars = QStringLiteral("Покупка сертификата за звезды");
const QString ByTeeth = QStringLiteral("Покупка сертификата за зубы");

// A test sets up the world and the settings, calls refresh() and then one step directly, without
// the rest of the pass. It judges the step by its result, by the history lines and by what the
// simulated site received.
class BankAndFactoryTest : public ::testing::Test {
protected:
    // With these values the factory needs 7 ore (5 for the workshop and 2 in reserve) and 800
    // money (500 and 300). The bank needs more than 5000 money and leaves 500 of it.
    BankAndFactoryTest()
    {
        Settings &s = h.settings;
        s.Petriki = true;
        s.PetrikiRyg = 2;
        s.PetrikiGold = 300;
        s.BuyRygInBank = true;
        s.AmountBuyRygInBank = 5000;
        s.AfterBuyRygInBankMinGold = 500;
        factory().resetForRun(); // as every start does
    }

    Factory &factory() { return h.bot().bankAndFactory().factory(); }
    OreBank &bank() { return h.bot().bankAndFactory().bank(); }
    // The pass's refresh as far as these steps need it.
    void refresh()
    {
        // Clearing the history first leaves only the step's own lines for the checks. The tests
        // set the world's values before this call, because the character page is shown and read
        // here.
        h.op.history.clear();
        w.showCharacterPage();
        h.bot().reader().GetLevel();
    }
    bool posted(const QString &line) const { return h.op.history.contains(line); }
    bool visited(const char *path) const { return h.site.visits(BankWorld::url(path)) > 0; }
    bool timerOn() const { return h.time.isEnabled(Factory::TimerName); }

    // Must stay above w: members are built in the order of their declaration, and w is built from
    // h.
    BotHarness h;
    BankWorld w { h };
};

TEST_F(BankAndFactoryTest, TheFactoryNeedsOreAndMoneyAboveTheWorkshopsNeedsAndTheReserves)
{
    struct Case {
        const char *name;
        int ore, gold, oreReserve, goldReserve;
        bool visits;
    };
    // The first three cases stand on the thresholds and one below each. The negative reserves show
    // that the surplus itself must not be negative: 4 - 5 = -1 is above -10, and 499 - 500 = -1 is
    // above -1000, yet neither is enough.
    const Case cases[] = {
        { "ore 7, money 800: 7 - 5 >= 2, 800 - 500 >= 300", 7, 800, 2, 300, true },
        { "ore 6: 6 - 5 < 2", 6, 800, 2, 300, false },
        { "money 799: 799 - 500 < 300", 7, 799, 2, 300, false },
        { "reserves 0: ore 5 and money 500 are enough", 5, 500, 0, 0, true },
        { "a negative reserve does not make ore 4 enough", 4, 5000, -10, 0, false },
        { "a negative reserve does not make money 499 enough", 50, 499, 0, -1000, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same numbers go through the bare rule and then through the whole step, so the two
        // cannot drift apart.
        EXPECT_EQ(Factory::hasSurplus(c.ore, c.gold, c.oreReserve, c.goldReserve), c.visits);
        // A visit in an earlier case leaves the factory resting; without the reset a later case
        // would stay away for that reason and not for its numbers.
        factory().resetForRun();
        w.ore = c.ore;
        w.gold = c.gold;
        h.settings.PetrikiRyg = c.oreReserve;
        h.settings.PetrikiGold = c.goldReserve;
        refresh();
        EXPECT_EQ(factory().step(), c.visits ? StepResult::NextPass : StepResult::GoOn);
        EXPECT_EQ(posted(GoToFactory), c.visits);
        EXPECT_EQ(visited("/factory/"), c.visits);
    }
}

TEST_F(BankAndFactoryTest, TheFactoryNeedsItsOptionAndItsTurn)
{
    h.settings.Petriki = false;
    refresh();
    EXPECT_EQ(factory().step(), StepResult::GoOn);
    // The option is on again, so the missing turn is the only thing left to hold the step back.
    h.settings.Petriki = true;
    factory().FactoryAllowed = false;
    EXPECT_EQ(factory().step(), StepResult::GoOn);
    EXPECT_TRUE(h.site.requests.isEmpty());
}

TEST_F(BankAndFactoryTest, AVisitStartsTheProcessingAndRestsAnHour)
{
    refresh();
    // Cleared after the refresh, so that a draw found below comes from the step itself.
    h.rng.clearDraws();
    EXPECT_EQ(factory().step(), StepResult::NextPass);
    EXPECT_EQ(w.processingsStarted, 1);
    EXPECT_EQ(h.op.history, (QStringList { GoToFactory, StartProcessing }));
    const auto &draws = h.rng.draws();
    // The pause is recognised by its range, 1 to 3, wherever it stands among the step's draws.
    EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [](const ScriptedRng::Draw &d) {
        return d.lo == 1 && d.hi == 3;
    })) << "the pause after the start";
    EXPECT_FALSE(factory().FactoryAllowed);
    EXPECT_TRUE(timerOn());
    EXPECT_EQ(h.time.interval(Factory::TimerName), Factory::RestMs);

    refresh();
    EXPECT_EQ(factory().step(), StepResult::GoOn); // resting

    // Stops one millisecond short of the rest's end, and the next call crosses it, which pins the
    // length exactly.
    h.runFor(Factory::RestMs - 1);
    EXPECT_FALSE(factory().FactoryAllowed);
    h.runFor(1);
    EXPECT_TRUE(factory().FactoryAllowed);
    EXPECT_FALSE(timerOn()); // one shot
    EXPECT_EQ(h.time.firedCount(Factory::TimerName), 1);
}

TEST_F(BankAndFactoryTest, AWorkshopWithoutTheStartButtonStillTakesTheRest)
{
    // The visit counts even if nothing could be started: the rest begins all the same, so the next
    // pass does not walk to the factory again.
    w.workshopIdle = false;
    refresh();
    EXPECT_EQ(factory().step(), StepResult::NextPass);
    EXPECT_TRUE(posted(GoToFactory));
    EXPECT_FALSE(posted(StartProcessing));
    EXPECT_FALSE(visited("/factory/start-petriks/"));
    EXPECT_FALSE(factory().FactoryAllowed);
    EXPECT_TRUE(timerOn());
}

TEST_F(BankAndFactoryTest, EveryStartAllowsTheFactoryAndSwitchesTheTimerOff)
{
    refresh();
    factory().step();
    ASSERT_TRUE(timerOn());
    // Stands for a new start in the middle of a rest: the turn comes back at once, and the old
    // timer must not stay on.
    factory().resetForRun();
    EXPECT_TRUE(factory().FactoryAllowed);
    EXPECT_FALSE(timerOn());
}

TEST_F(BankAndFactoryTest, StopOnTheWayToTheFactoryEndsTheRunWithoutARest)
{
    refresh();
    // Scheduled on the simulated clock, so the flag goes up while step() is waiting. The turn is
    // not used up, and the next run may go to the factory at once.
    h.time.after(100, [this] { h.bot().run().raiseStopFlag(); }); // while the square loads
    EXPECT_EQ(factory().step(), StepResult::EndOfRun);
    EXPECT_FALSE(visited("/factory/"));
    EXPECT_TRUE(factory().FactoryAllowed);
    EXPECT_FALSE(timerOn());
}

TEST_F(BankAndFactoryTest, TheOreAmountKeepsTheReserveRoundedTowardZero)
{
    struct Case {
        qint64 money, reserve, amount;
    };
    // The amount is (money - reserve) / 750. 1250 - 500 = 750 gives 1 and 749 gives 0. 5001 -
    // 10000 = -4999 gives -6, where rounding down would give -7. In the last case the difference
    // is 4,000,000,000, more than 32 signed bits hold.
    const Case cases[] = {
        { 5001, 500, 6 }, // 4501 / 750
        { 1250, 500, 1 }, { 1249, 500, 0 }, { 5001, 10000, -6 }, // toward zero, not down
        { 2'000'000'000, 0, 2'666'666 },
        { 2'000'000'000, -2'000'000'000, 5'333'333 }, // no 32-bit overflow
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " - " << c.reserve);
        EXPECT_EQ(OreBank::oreAmount(c.money, c.reserve), c.amount);
    }
}

TEST_F(BankAndFactoryTest, TheBankNeedsTheLevelTheOptionAndMoneyAboveTheLimit)
{
    struct Case {
        const char *name;
        int gold, level;
        bool option, enters;
    };
    // The money limit is strict, the level limit is not: 5000 stays out and 5001 goes in, while
    // level 4 is already enough.
    const Case cases[] = {
        { "money 5000 is not above 5000", 5000, 7, true, false },
        { "money 5001 is", 5001, 7, true, true },
        { "level 3", 9000, 3, true, false },
        { "level 4", 9000, 4, true, true },
        { "option off", 9000, 7, false, false },
    };
    // With the certificate owned, the shop plays no part in these cases.
    w.certificate = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The world lives through all the cases, so the orders of the one before must go.
        w.oreOrders.clear();
        w.gold = c.gold;
        w.level = c.level;
        h.settings.BuyRygInBank = c.option;
        refresh();
        EXPECT_EQ(bank().step(), c.enters ? StepResult::NextPass : StepResult::GoOn);
        EXPECT_EQ(w.oreOrders.size(), c.enters ? 1 : 0);
    }
}

TEST_F(BankAndFactoryTest, APurchaseWritesTheAmountRunsThePageScriptAndSubmits)
{
    w.certificate = true;
    w.gold = 5001;
    refresh();
    // Keeps the refresh out of the positions compared below.
    h.game.clearLog();
    EXPECT_EQ(bank().step(), StepResult::NextPass);
    EXPECT_EQ(w.oreOrders, QStringList { QStringLiteral("6") });
    const QStringList &log = h.game.log();
    // The script reads the field's value, so the amount has to be written before it runs, and the
    // form may go only after that. A missing entry has index -1: the first check catches it for
    // the value, the two comparisons for the script and the submit.
    const qsizetype value = log.indexOf(QStringLiteral("value ore=6"));
    const qsizetype script
        = log.indexOf(QStringLiteral("script bankUpdateRudaMoneySum(document.all(\"ore\").value)"));
    const qsizetype submit = log.indexOf(BankWorld::url("/bank/buy-ore/").prepend("submit "));
    ASSERT_GE(value, 0);
    EXPECT_GT(script, value);
    EXPECT_GT(submit, script);
    EXPECT_EQ(h.op.history, QStringList { QStringLiteral("Покупаем руду в банке: 6") });
}

TEST_F(BankAndFactoryTest, AReserveThatLeavesNoWholeUnitBuysNothing)
{
    w.certificate = true;
    // 5001 is above the entry limit of 5000, so only the amount stops the step: 5001 - 10000 gives
    // -6, and 5001 - 4252 = 749 gives 0. It must stop before any request is sent.
    for (const int reserve : { 10000, 4252 }) { // amounts -6 and 0
        SCOPED_TRACE(reserve);
        h.settings.AfterBuyRygInBankMinGold = reserve;
        w.gold = 5001;
        refresh();
        EXPECT_EQ(bank().step(), StepResult::GoOn);
        EXPECT_TRUE(h.site.requests.isEmpty());
        EXPECT_TRUE(w.oreOrders.isEmpty());
    }
    // One less in reserve leaves exactly 750, the price of one unit.
    h.settings.AfterBuyRygInBankMinGold = 4251; // 750 / 750
    refresh();
    EXPECT_EQ(bank().step(), StepResult::NextPass);
    EXPECT_EQ(w.oreOrders, QStringList { QStringLiteral("1") });
}

TEST_F(BankAndFactoryTest, WithoutACertificateItIsBoughtWithStarsOrElseTeeth)
{
    struct Case {
        const char *name;
        bool starsOn;
        int stars, starsMore;
        bool teethOn;
        int teeth, teethMore;
        const char *item; // "" none
    };
    // The setting can raise the number needed but not lower it: 3 stars fail though 0 are asked,
    // and 5 fail when 6 are asked. Stars go first; teeth are used only if the stars do not do.
    const Case cases[] = {
        { "stars 3, at least 0 asked: 4 are needed", true, 3, 0, false, 0, 0, "" },
        { "stars 4, at least 4", true, 4, 4, false, 0, 0, "447" },
        { "stars 5, at least 6 asked", true, 5, 6, false, 0, 0, "" },
        { "stars off", false, 9, 0, false, 0, 0, "" },
        { "no stars: teeth 6, at least 5", true, 3, 0, true, 6, 5, "449" },
        { "teeth 3, at least 0 asked", false, 0, 0, true, 3, 0, "" },
        { "teeth 5, at least 6 asked", false, 0, 0, true, 5, 6, "" },
        { "both possible: stars only", true, 9, 5, true, 9, 5, "447" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for every case, so that one which buys does not change the start of the next.
        w.certificate = false;
        w.certificatesBought.clear();
        w.stars = c.stars;
        w.teeth = c.teeth;
        Settings &s = h.settings;
        s.BuyCertificateBuyRygInBankStars = c.starsOn;
        s.BuyCertificateBuyRygInBankIfStarsMore = c.starsMore;
        s.BuyCertificateBuyRygInBankTooths = c.teethOn;
        s.BuyCertificateBuyRygInBankIfToothsMore = c.teethMore;
        refresh();
        const QString item = QLatin1String(c.item);
        EXPECT_EQ(bank().step(), item.isEmpty() ? StepResult::GoOn : StepResult::NextPass);
        EXPECT_EQ(w.certificatesBought, item.isEmpty() ? QStringList() : QStringList { item });
        // An empty item matches neither constant, so a case without a purchase must post neither
        // line.
        EXPECT_EQ(posted(ByStars), item == OreBank::StarsItem);
        EXPECT_EQ(posted(ByTeeth), item == OreBank::TeethItem);
        // Buying the certificate takes up the pass; the bank has to wait for the next one.
        EXPECT_FALSE(visited("/bank/"));
    }
}

TEST_F(BankAndFactoryTest, ThePassAfterTheCertificateBuysTheOre)
{
    h.settings.BuyCertificateBuyRygInBankStars = true;
    w.stars = 5;
    refresh();
    EXPECT_EQ(bank().step(), StepResult::NextPass);
    EXPECT_EQ(w.certificatesBought, QStringList { OreBank::StarsItem });
    refresh();
    EXPECT_EQ(bank().step(), StepResult::NextPass);
    // Still one: the second pass finds the certificate and does not pay for another.
    EXPECT_EQ(w.certificatesBought.size(), 1);
    EXPECT_EQ(w.oreOrders, QStringList { QStringLiteral("12") }); // 9500 / 750
}

TEST_F(BankAndFactoryTest, APassGoingOnFromAnotherPageBuysNothing)
{
    h.settings.BuyCertificateBuyRygInBankStars = true;
    w.stars = 5;
    refresh();
    // Set after refresh(), which has just put up the character page. The stars and the option
    // would allow a purchase, so the flag alone must prevent it.
    h.bot().state().characterPageLeft = true;
    EXPECT_EQ(bank().step(), StepResult::GoOn);
    EXPECT_TRUE(h.site.requests.isEmpty());
}

TEST_F(BankAndFactoryTest, StopOnTheWayToTheBankOrTheShopEndsTheRun)
{
    // With the certificate the step heads for the bank, without it for the shop, so both ways are
    // interrupted.
    for (const bool owned : { true, false }) {
        SCOPED_TRACE(owned ? "bank" : "shop");
        // The flag raised in the first round would otherwise still be up in the second.
        h.bot().run().clearStop();
        h.settings.BuyCertificateBuyRygInBankStars = true;
        w.stars = 5;
        w.certificate = owned;
        refresh();
        h.time.after(300, [this] { h.bot().run().raiseStopFlag(); }); // on the way
        EXPECT_EQ(bank().step(), StepResult::EndOfRun);
        EXPECT_FALSE(visited("/bank/"));
        EXPECT_FALSE(visited("/berezka/"));
    }
}

TEST_F(BankAndFactoryTest, TheStepsTakeTheirSlotsInThePass)
{
    // The slot numbers set the order in the pass: the factory, in 16, comes before the bank, in
    // 19.
    PassLadder &ladder = h.bot().cycle().ladder();
    EXPECT_EQ(ladder.name(16), QStringLiteral("factory"));
    EXPECT_EQ(ladder.name(19), QStringLiteral("bank"));
}

} // namespace
} // namespace quor::test
