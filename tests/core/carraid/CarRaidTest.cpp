// Car raids on the fake taxi stand: when a raid is due, the points limit, the bonus, a
// trip running or started and its timer, the end of the raid day, the car choice,
// refuelling, the failures that end the raids until the next start, Stop, and the place
// of the raid in the pass.
#include "carraid/CarRaid.h"
#include "Garage.h"
#include "carraid/CarPage.h"

#include <gtest/gtest.h>

#include <climits>

namespace quor::test {
namespace {

// The wait for a trip and the retry after a failed refuel share this one timer name, so timerOn
// and timerMs read whichever was armed last.
const QString TimerName = CarRaid::TimerName;
// Posted once for each round of a visit. A refuel can start a second round inside the same
// GoToBombCar call, so counting this line tells how many rounds were made.
const QString Going = QStringLiteral("Едем бомбить.");

// Each test sets the stand's state in garage and the options in h.settings, shows the character
// page, runs a visit, then reads the outcome from the stand's click counters, the posted lines,
// BombAllowed and the timer on the fake clock. The stand keeps its state between visits, so loops
// over cases must put back the trip and the counters themselves.
class CarRaidTest : public ::testing::Test {
protected:
    CarRaidTest()
    {
        h.settings.BombCar = true;
        h.settings.StopBombCarValue = 165;
        h.settings.BombCarSelect = 1;
        raid().resetForRun(); // as every start does
        garage.showCharacterPage(); // the taxi: a raid day
    }
    CarRaid &raid() { return h.bot().carRaid(); }
    bool raidDay() { return h.bot().page().RaidDay(); }
    bool timerOn() const { return h.time.isEnabled(TimerName); }
    int timerMs() const { return h.time.interval(TimerName); }
    // Matches a whole history line, not part of one. The lines that begin with $ are expected in
    // tests that switch DeveloperMode on.
    bool posted(const QString &line) const { return h.op.history.contains(line); }
    // A visit that ends the pass.
    void visit() { EXPECT_EQ(raid().GoToBombCar(), StepResult::NextPass); }
    // Expects exactly one trip click, so a caller that makes several visits has to zero
    // garage.tripClicks before each. BombAllowed must be false here, because it stays so until the
    // timer fires.
    void expectTripStarted(int ms)
    {
        EXPECT_EQ(garage.tripClicks, 1);
        EXPECT_TRUE(garage.tripRunning);
        EXPECT_TRUE(timerOn());
        EXPECT_EQ(timerMs(), ms);
        EXPECT_FALSE(raid().BombAllowed);
    }

    // Must stay declared before garage, which is built from it: members are constructed in the
    // order of declaration and destroyed in reverse.
    BotHarness h;
    Garage garage { h };
};

TEST_F(CarRaidTest, ARaidIsDueOnTheRaidDayWithTheOptionWhileNoTripRuns)
{
    h.settings.DeveloperMode = true;
    // The three bits run through all eight combinations of day, option and permission. Only 7 has
    // all of them set; mask 5, for example, is a raid day with a visit allowed but the option off,
    // so nothing is due.
    for (int mask = 0; mask < 8; ++mask) {
        const bool day = mask & 1, option = mask & 2, allowed = mask & 4;
        SCOPED_TRACE(mask);
        h.op.history.clear();
        h.bot().page().setRaidDay(day);
        h.settings.BombCar = option;
        raid().BombAllowed = allowed;
        EXPECT_EQ(raid().CheckBombCar(), mask == 7);
        EXPECT_EQ(h.bot().state().carRaid.due(), mask == 7);
        EXPECT_EQ(posted(QStringLiteral("$Нужно идти бомбить.")), mask == 7);
    }
}

TEST_F(CarRaidTest, ThePointsLimitEndsTheVisitAtTheStopValue)
{
    struct Case {
        const char *name;
        bool option;
        QString points;
        bool shown;
        int limit;
        bool stops;
    };
    // The limit is inclusive: 165 of 165 stops, 164 goes on. Text that is no number counts as 0,
    // which is below the limit of 1, so the trip starts.
    const Case cases[] = {
        { "165 of 165", true, "165", true, 165, true },
        { "164 of 165", true, "164", true, 165, false },
        { "above", true, "900", true, 165, true },
        { "not a number: 0", true, "много", true, 1, false },
        { "no points shown", true, "165", false, 165, false },
        { "option off", false, "900", true, 165, false },
    };
    h.settings.DeveloperMode = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        // The case before may have left a trip running, and the visit would then only wait for it
        // instead of clicking.
        garage.tripRunning = false;
        garage.tripClicks = 0;
        garage.points = c.points;
        garage.pointsShown = c.shown;
        h.settings.StopBombCarAfter = c.option;
        h.settings.StopBombCarValue = c.limit;
        garage.showCharacterPage();
        visit();
        EXPECT_EQ(posted(QStringLiteral("Уже достаточно набрано балов.")), c.stops);
        EXPECT_EQ(garage.tripClicks, c.stops ? 0 : 1);
        // The case "above" follows one that left the timer running, so this also shows that the
        // timer is off after a visit that stops at the limit.
        EXPECT_EQ(timerOn(), !c.stops);
        EXPECT_FALSE(raid().BombAllowed);
        EXPECT_TRUE(raidDay());
        if (c.option && c.shown) {
            // The line carries the points as the page shows them, so the case that counts as 0
            // still posts its word.
            EXPECT_TRUE(posted(QStringLiteral("$Баллов набрано: ") + c.points));
        }
    }
}

TEST_F(CarRaidTest, TheBonusIsTakenOnlyWhileNoButtonIsDisabled)
{
    visit();
    EXPECT_EQ(garage.bonusClicks, 1);
    EXPECT_TRUE(posted(Going));
    // The next visit finds the bonus button disabled.
    garage.tripRunning = false;
    garage.showCharacterPage();
    // The first visit left BombAllowed false, yet this one runs: the permission is weighed in
    // CheckBombCar, not in GoToBombCar.
    visit();
    EXPECT_EQ(garage.bonusClicks, 1);
    // The count was not reset, so 2 means one trip for each visit; a disabled bonus button does
    // not hold up the trip.
    EXPECT_EQ(garage.tripClicks, 2);
}

TEST_F(CarRaidTest, ARunningTripIsAskedAgainAfterFiveMinutes)
{
    garage.tripRunning = true;
    visit();
    EXPECT_TRUE(posted(QStringLiteral("Уже в пути")));
    EXPECT_EQ(garage.tripClicks, 0);
    EXPECT_TRUE(timerOn());
    EXPECT_EQ(timerMs(), 300000);
    // The two runs add up to 299 and then 301 seconds, a second either side of the five minutes.
    h.runFor(299000);
    EXPECT_FALSE(raid().BombAllowed);
    h.runFor(2000);
    EXPECT_TRUE(raid().BombAllowed);
    EXPECT_FALSE(timerOn()); // once
    EXPECT_EQ(h.time.firedCount(TimerName), 1);
}

TEST_F(CarRaidTest, AStartedTripArmsTheTimerForTheTimeLeft)
{
    struct Case {
        const char *name;
        QString seconds;
        int ms;
    };
    // The page gives seconds and the timer takes milliseconds: 1200 becomes 1200000. An unreadable
    // value falls back to 1020000 seconds, and 9000000 seconds would be 9000000000 ms, more than
    // an int holds, so it is capped at INT_MAX. Zero still arms the timer.
    const Case cases[] = {
        { "20 minutes", "1200", 1200000 },
        { "not a number: 1 020 000 s", "скоро", 1020000000 },
        { "already over", "0", 0 },
        { "beyond what a timer holds", "9000000", INT_MAX },
    };
    h.settings.DeveloperMode = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        garage.tripRunning = false;
        garage.tripClicks = 0;
        garage.tripSeconds = c.seconds;
        garage.showCharacterPage();
        visit();
        expectTripStarted(c.ms);
        EXPECT_TRUE(posted(QStringLiteral("$Секунд до завершения пути: ") + c.seconds));
    }
}

TEST_F(CarRaidTest, TheDayEndsWhenTheStandOffersNoTrip)
{
    garage.dayOver = true;
    visit();
    EXPECT_TRUE(posted(QStringLiteral("День бомбилы завершен.")));
    EXPECT_FALSE(raidDay());
    EXPECT_FALSE(timerOn());
    EXPECT_FALSE(raid().CheckBombCar());
    // A page with the taxi again starts a new raid day; a start allows the visit.
    raid().resetForRun();
    garage.showCharacterPage();
    EXPECT_TRUE(raid().CheckBombCar());
}

TEST_F(CarRaidTest, TheChosenCarIsTheLinkOfItsNumberCountedFromZero)
{
    struct Case {
        const char *name;
        bool option;
        bool offered;
        int select;
        int chosen; // the car whose link was clicked; 0: no choice
    };
    // The stand's own car link comes first (number 0), then the cars offered.
    const Case cases[] = {
        { "number 3: the fourth link", true, true, 3, 3 },
        { "number 1: the first car offered", true, true, 1, 1 },
        { "number beyond the cars: none", true, true, 9, 0 },
        { "option off", false, true, 3, 0 },
        { "no other car offered", true, false, 3, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        garage.tripRunning = false;
        garage.tripClicks = 0;
        garage.choices = 0;
        garage.chosenCar = 0;
        garage.otherCarOffered = c.offered;
        h.settings.BombCarSelectAllow = c.option;
        h.settings.BombCarSelect = c.select;
        garage.showCharacterPage();
        visit();
        // The choice is counted even for number 9, where no link has that number: choices is 1,
        // chosenCar stays 0 and the trip starts all the same.
        EXPECT_EQ(garage.choices, c.option && c.offered ? 1 : 0);
        EXPECT_EQ(garage.chosenCar, c.chosen);
        expectTripStarted(1200000);
    }
}

TEST_F(CarRaidTest, AnEmptyTankIsRefuelledAndTheVisitStartsOver)
{
    h.settings.RefuelCar = true;
    h.settings.BombCarSelectAllow = true;
    h.settings.BombCarSelect = 2;
    garage.tankEmpty = true;
    visit();
    EXPECT_TRUE(posted(QStringLiteral("Нужна заправка")));
    EXPECT_EQ(garage.refuels, 1);
    EXPECT_EQ(h.op.history.count(Going), 2);
    EXPECT_EQ(garage.chosenCar, 2);
    // The choice before the trip, again after the empty tank, and in the new visit.
    EXPECT_EQ(garage.choices, 3);
    // The refuel page belongs to car 2, the car chosen before the trip was tried.
    EXPECT_EQ(h.site.visits(Garage::url("/automobile/car/2/refuel/")), 1);
    // The first click met the empty tank; the second, after the refuel, started the trip.
    EXPECT_EQ(garage.tripClicks, 2);
    EXPECT_TRUE(garage.tripRunning);
    EXPECT_EQ(timerMs(), 1200000);
}

TEST_F(CarRaidTest, ATankStillEmptyAfterItsRefuelWaitsForTheRetryInsteadOfGoingRound)
{
    h.settings.RefuelCar = true;
    garage.tankEmpty = true;
    // The refuel goes through but the tank of the car in use stays empty. A visit that started
    // over after every refuel would never end, so the second empty tank has to lead to the 30
    // minute retry.
    garage.refuelsAnotherCar = true;
    visit();
    EXPECT_EQ(garage.refuels, 2);
    EXPECT_EQ(h.op.history.count(Going), 2);
    EXPECT_TRUE(posted(QStringLiteral("Заправить не удалось, повторная попытка ~30мин.")));
    EXPECT_FALSE(raid().BombAllowed);
    EXPECT_TRUE(timerOn());
    EXPECT_EQ(timerMs(), 1800000);
}

TEST_F(CarRaidTest, RaidsThatCannotGoOnWaitForTheTimerOrTheNextStart)
{
    struct Case {
        const char *name;
        bool empty;
        bool refuel;
        bool fills;
        QString line;
        int retryMs; // 0: no retry until the next start
    };
    // Only the failed refuel arms the timer. With refuelling off or the trip refused, BombAllowed
    // stays false until resetForRun.
    const Case cases[] = {
        { "refuel fails", true, true, false, "Заправить не удалось, повторная попытка ~30мин.",
            1800000 },
        { "refuel off", true, false, true, "Заправка отключена.", 0 },
        { "the trip refused", false, true, true, "Не удалось побомбить.", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        // Gives BombAllowed back before each case, so the false expected below comes from this
        // visit and not from the previous case.
        raid().resetForRun();
        garage.tripClicks = 0;
        garage.refuels = 0;
        garage.tankEmpty = c.empty;
        garage.tripRefused = !c.empty;
        garage.refuelFills = c.fills;
        h.settings.RefuelCar = c.refuel;
        garage.showCharacterPage();
        visit();
        EXPECT_TRUE(posted(c.line));
        EXPECT_EQ(h.op.history.count(Going), 1);
        EXPECT_EQ(garage.tripClicks, 1);
        EXPECT_EQ(garage.refuels, c.empty && c.refuel ? 1 : 0);
        EXPECT_FALSE(raid().BombAllowed);
        EXPECT_EQ(timerOn(), c.retryMs != 0);
        if (c.retryMs != 0) {
            EXPECT_EQ(timerMs(), c.retryMs);
        }
        // Two hours is well past the 30 minute retry, so a permission still missing afterwards is
        // not merely late.
        h.runFor(2 * 3600 * 1000);
        EXPECT_EQ(raid().BombAllowed, c.retryMs != 0);
        // Unlike a stand that offers no trip, these failures leave the raid day on.
        EXPECT_TRUE(raidDay());
    }
}

TEST_F(CarRaidTest, StopDuringAClickEndsTheVisit)
{
    // The stop is set on the fake clock before the visit begins, so it falls inside the first page
    // load and the visit must return EndOfRun instead of NextPass.
    h.stopAt(h.time.nowMs() + 100); // while the Arbat loads
    EXPECT_EQ(raid().GoToBombCar(), StepResult::EndOfRun);
    EXPECT_EQ(garage.bonusClicks, 0);
    EXPECT_EQ(garage.tripClicks, 0);
    EXPECT_FALSE(raid().BombAllowed);
    EXPECT_FALSE(timerOn());
}

TEST_F(CarRaidTest, EveryStartAllowsAVisitAndThePassGoesToTheCar)
{
    EXPECT_EQ(h.cycle().ladder().name(6), QStringLiteral("car raid"));
    // No raid day: the start allows a visit and leaves the trip's timer running.
    h.bot().page().setRaidDay(false);
    // A character page without the taxi, so that reading it during the run does not turn the raid
    // day on again.
    h.site.page(GamePages::Player, GamePages::characterPage());
    raid().BombAllowed = false;
    h.time.setInterval(TimerName, 600000);
    h.time.setEnabled(TimerName, true);
    // The run lasts 30 seconds and the timer 600, so the timer cannot fire in it: BombAllowed can
    // only have been set by the start.
    h.stopAt(h.time.nowMs() + 30000);
    h.cycle().StartFullCycle();
    EXPECT_TRUE(raid().BombAllowed);
    EXPECT_TRUE(timerOn());
    EXPECT_EQ(timerMs(), 600000);
    EXPECT_FALSE(posted(Going));
    // The taxi on the character page: the first pass goes to the car, the next does not.
    GamePages::CharacterValues values;
    values.extra = QStringLiteral("<A class=raid href=\"/arbat/\"><IMG src=\"/img/taxi.jpg\"></A>");
    h.site.page(GamePages::Player, GamePages::characterPage(values));
    h.game.show(GamePages::Base); // the game's start page, with the way to "pers"
    // Again far shorter than the 1200 second trip, so its timer cannot allow a second visit within
    // this run.
    h.stopAt(h.time.nowMs() + 30000);
    h.cycle().StartFullCycle();
    // The history was not cleared, but the first run posted no such line, so the one found belongs
    // to this run. On failure the whole history is printed.
    EXPECT_EQ(h.op.history.count(Going), 1) << h.op.history.join(u'\n').toStdString();
    EXPECT_EQ(garage.tripClicks, 1);
    EXPECT_EQ(timerMs(), 1200000);
}

TEST(CarPageTest, ReadsThePointsAndTheTripTime)
{
    struct Case {
        const char *page;
        int points;
        int seconds;
    };
    // A value that is not a plain integer gives the fallback: "1,5" reads as 0 points and "1:15"
    // as 1020000 seconds. The last page shows no points at all, which is also 0.
    const Case cases[] = {
        { "<P>Баллов набрано: <B>42</B></P><P>В пути:<SPAN class=timer timer=\"75\">", 42, 75 },
        { "<P>Баллов набрано:<B>1,5</B></P><P>В пути:<SPAN timer=\"1:15\">", 0, 1020000 },
        // The first timer after the running trip's label, not one before it.
        { "<SPAN timer=\"9\"></SPAN>В пути:<SPAN class=timer timer=\"30\">", 0, 30 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        const QString page = QString::fromUtf8(c.page);
        EXPECT_EQ(CarPage::points(page), c.points);
        EXPECT_EQ(CarPage::tripSeconds(page), c.seconds);
    }
}

} // namespace
} // namespace quor::test
