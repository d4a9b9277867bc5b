// The thimbles: the visit's money limits, the two games, the ticket's choice, Моня's
// timer, and a pass that starts on his page.
#include "ThimbleTestSupport.h"

#include "platform/Timers.h"
#include "thimbles/ThimbleGames.h"

namespace quor::test {
namespace {

// Runs the visit's conditions as a table. A game costs its stake and must leave the reserve: nine
// thimbles at 1500 with a reserve of 500 need 2000 gold, two thimbles at 500 need 1000. Separate
// conditions are the level, the permission, the title without a countdown and the smallest sum to
// go with.
TEST_F(ThimblesTest, TheVisitNeedsLevelMeetingsMoneyAndAGameThatKeepsTheReserve)
{
    struct Case {
        const char *name;
        int gold;
        int reserve;
        bool two, nine;
        int level = 7;
        bool allowed = true; // MonyaAllowed
        bool countdown = false;
        int toGo = 1000; // MinGoldFoGoToMonya
        const char *game = ""; // the game's line, "" for no visit
    };
    // Rows that stop early take the defaults: level 7, permission given, no countdown, 1000 to go,
    // no visit expected. At 499 with a reserve of −100 the remainder −1 would satisfy the reserve,
    // yet the stake itself is not covered. The level 5 row shows that nine thimbles are preferred
    // when both games are possible.
    const Case cases[] = {
        { "nine: 1999 leaves less than the reserve", 1999, 500, false, true },
        { "nine: 2000 keeps it", 2000, 500, false, true, 7, true, false, 1000,
            "Играем в девять наперстков" },
        { "both at 1800: nine fails, two is played", 1800, 500, true, true, 7, true, false, 1000,
            "Играем в два наперстка" },
        { "two: 999 leaves less than the reserve", 999, 500, true, false },
        { "two: 1000 keeps it", 1000, 500, true, false, 7, true, false, 1000,
            "Играем в два наперстка" },
        { "two: a negative reserve does not make 499 enough", 499, -100, true, false, 7, true,
            false, 0 },
        { "two: 500 with a reserve of 0", 500, 0, true, false, 7, true, false, 0,
            "Играем в два наперстка" },
        { "money below the sum to go", 2900, 500, false, true, 7, true, false, 3000 },
        { "level 4", 5000, 500, true, true, 4 },
        { "level 5", 5000, 500, true, true, 5, true, false, 1000, "Играем в девять наперстков" },
        { "no free meetings and no ticket", 5000, 500, true, true, 7, false },
        { "a countdown in the title", 5000, 500, true, true, 7, true, true },
        { "no game switched on", 5000, 500, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through all the rows, so the lines and requests of an earlier row have
        // to go before the checks search for them.
        h.op.history.clear();
        h.site.requests.clear();
        w.gold = c.gold;
        w.level = c.level;
        w.countdown = c.countdown;
        w.seated = false;
        w.guessesLeft = -1;
        w.meetings = 3;
        h.settings.MinGoldForPlayThimbles = c.reserve;
        h.settings.PlayThimbles3 = c.two;
        h.settings.PlayThimbles9 = c.nine;
        h.settings.MinGoldFoGoToMonya = c.toGo;
        // Both flags are set by hand because ticket() is not run here; with no ticket known, a
        // withdrawn permission alone must stop the visit, even though the world still has three
        // meetings.
        monya().MonyaAllowed = c.allowed;
        monya().HasMonyaTicket = false;
        refresh();
        const StepResult result = thimbles().visit();
        // A refused visit lets the pass go on and must not even open the square, the first page on
        // the way to the metro.
        if (!*c.game) {
            EXPECT_EQ(result, StepResult::GoOn);
            EXPECT_FALSE(visited("/square/"));
            continue;
        }
        EXPECT_EQ(result, StepResult::NextPass);
        EXPECT_TRUE(posted(QString::fromUtf8(c.game))) << h.op.history.join('\n').toStdString();
        EXPECT_TRUE(visited("/thimble/leave/"));
    }
}

// The start link that opens no table (Моня is not there, the metro page shows something
// else): one line, the next pass, and no visit until the four-hourly timer's next tick —
// instead of every pass ending at his corner and the steps after it never running.
TEST_F(ThimblesTest, AStartThatOpensNoTableKeepsTheVisitsAwayUntilTheNextTick)
{
    w.gold = 5000;
    h.site.page(GamePages::Base + QStringLiteral("/thimble/start/"), w.metroPage());
    refresh();
    EXPECT_EQ(thimbles().visit(), StepResult::NextPass);
    const QString away
        = QStringLiteral("Моня не сел за стол, следующая попытка через несколько часов.");
    EXPECT_EQ(h.op.historyCount(away), 1);
    EXPECT_FALSE(posted(QStringLiteral("Играем в девять наперстков")));

    h.site.requests.clear();
    refresh();
    EXPECT_EQ(thimbles().visit(), StepResult::GoOn);
    EXPECT_FALSE(visited("/square/"));

    h.time.fire(Thimbles::AllowMonyaTimer);
    refresh();
    EXPECT_EQ(thimbles().visit(), StepResult::NextPass);
    EXPECT_EQ(h.op.historyCount(away), 2);
}

// Follows one visit through repeated games. Three hits of 4 ore make 12 a game and 24 in all. The
// total is checked besides the counter, which shows that the statistics were refreshed, and the
// gold of 600 shows that the bot's own value followed the payments.
TEST_F(ThimblesTest, NineThimblesAreGuessedUntilNoneAreLeftAndPlayedAgainWhileMoneyAllows)
{
    w.gold = 3600; // two games: 3600 → 2100 → 600, and 600 − 1500 is below the reserve
    w.orePerHit = 4; // every guess finds ore: 3 × 4 a game
    refresh();
    EXPECT_EQ(thimbles().visit(), StepResult::NextPass);
    EXPECT_EQ(w.gamesStarted, 2);
    EXPECT_EQ(h.op.historyCount(QStringLiteral("Угадано руды: 12")), 2);
    EXPECT_EQ(h.statistics.thimblesOre, 24);
    EXPECT_EQ(h.statistics.totalOre(), 24);
    EXPECT_EQ(h.bot().state().character.Gold, 600);
    EXPECT_FALSE(w.seated) << "left Моня";
    // Every guess drew from 0 … 8.
    int guesses = 0;
    // Guesses are recognised by their upper bound of 8 among all recorded draws; two games of
    // three guesses make 6.
    for (const ScriptedRng::Draw &draw : h.rng.draws()) {
        if (draw.hi == 8) {
            EXPECT_EQ(draw.lo, 0);
            ++guesses;
        }
    }
    EXPECT_EQ(guesses, 6);
}

// The expected ore is worked out from the recorded draws instead of being fixed, so the test holds
// for whatever the seed yields.
TEST_F(ThimblesTest, TwoThimblesHaveOneGuessEachAndAreReplayedWhileMoneyAllows)
{
    h.settings.PlayThimbles9 = false;
    h.settings.PlayThimbles3 = true;
    w.gold = 1700; // 1700 → 1200 → 700, then 700 − 500 is below the reserve
    w.orePerHit = 1;
    w.hitThimbles = { 0 }; // the seeded draws miss now and then
    refresh();
    EXPECT_EQ(thimbles().visit(), StepResult::NextPass);
    EXPECT_EQ(w.gamesStarted, 2);
    const QStringList lines = h.op.history.filter(QStringLiteral("Угадано руды: "));
    ASSERT_EQ(lines.size(), 2);
    int guesses = 0;
    int hits = 0;
    // A draw from 0 … 1 picks the thimble, and just thimble 0 hits. With 1 ore per hit, the number
    // of zeros drawn equals both the ore in the statistics and the count of lines that report 1.
    for (const ScriptedRng::Draw &draw : h.rng.draws()) {
        if (draw.lo == 0 && draw.hi == 1) {
            ++guesses;
            hits += draw.value == 0;
        }
    }
    EXPECT_EQ(guesses, 2);
    EXPECT_EQ(h.statistics.thimblesOre, hits);
    EXPECT_EQ(lines.count(QStringLiteral("Угадано руды: 1")), hits);
    EXPECT_FALSE(w.seated);
}

// The bot still believes a meeting is free while the world has none, so it travels to the metro
// and finds out there. The permission is cleared in each case, also when a ticket then pays for
// the game.
TEST_F(ThimblesTest, NoMeetingsLeftClearsThePermissionAndATicketIsUsedOnlyWhenAllowed)
{
    struct Case {
        const char *name;
        bool forTickets;
        int tickets;
        bool plays;
    };
    const Case cases[] = {
        { "no ticket: next pass", true, 0, false },
        { "a ticket, but tickets not used", false, 1, false },
        { "a ticket used", true, 1, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        w.meetings = 0;
        w.tickets = c.tickets;
        w.gamesStarted = 0;
        // 2000 − 1500 leaves 500, too little for a second game, which keeps gamesStarted at 0 or
        // 1.
        w.gold = 2000; // one game
        h.settings.GoToMonyaForTickets = c.forTickets;
        monya().MonyaAllowed = true; // the bot does not know yet
        refresh();
        thimbles().ticket(); // sees the ticket on the character page
        EXPECT_EQ(monya().HasMonyaTicket, c.tickets > 0);
        EXPECT_EQ(thimbles().visit(), StepResult::NextPass);
        EXPECT_FALSE(monya().MonyaAllowed);
        EXPECT_EQ(posted(QStringLiteral("Используем билет для игры с Моней")), c.plays);
        EXPECT_EQ(w.gamesStarted, c.plays ? 1 : 0);
        // A ticket is used up by playing; one that the settings forbid to use is still there
        // afterwards.
        EXPECT_EQ(w.tickets, 0 + (c.plays ? 0 : c.tickets));
    }
}

// Buying needs a cleared permission, no ticket in hand, the matching option and enough stars or
// teeth. A purchase ends the pass with NextPass; otherwise the step returns GoOn.
TEST_F(ThimblesTest, ATicketIsBoughtForAStarOrAToothOnlyWhenMeetingsAreUsedUpAndNoneIsOwned)
{
    struct Case {
        const char *name;
        bool allowed;
        int owned;
        bool byStars;
        int stars, minStars;
        bool byTeeth;
        int teeth, minTeeth;
        QStringList bought;
    };
    const QString star = QStringLiteral("star");
    const QString tooth = QStringLiteral("tooth");
    // The minimum is inclusive: 5 stars with a minimum of 5 buy, 4 do not. A minimum of 0 still
    // needs one star to pay with. In the row with both options the star comes first, and the
    // ticket it buys does not hold back the purchase for a tooth.
    const Case cases[] = {
        { "stars at the minimum", false, 0, true, 5, 5, false, 9, 0, { star } },
        { "stars one below", false, 0, true, 4, 5, false, 9, 0, {} },
        { "no stars with a minimum of 0", false, 0, true, 0, 0, false, 0, 0, {} },
        { "teeth", false, 0, false, 9, 0, true, 3, 3, { tooth } },
        { "both: two tickets in one pass", false, 0, true, 1, 1, true, 1, 1, { star, tooth } },
        { "free meetings may be left", true, 0, true, 9, 1, true, 9, 1, {} },
        { "a ticket owned", false, 1, true, 9, 1, true, 9, 1, {} },
        { "options off", false, 0, false, 9, 1, false, 9, 1, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.op.history.clear();
        w.bought.clear();
        w.tickets = c.owned;
        w.stars = c.stars;
        w.teeth = c.teeth;
        h.settings.BuyTicketsForMonyaStars = c.byStars;
        h.settings.MinStarsForBuyTicketMonya = c.minStars;
        h.settings.BuyTicketsForMonyaWitheTeechs = c.byTeeth;
        h.settings.MinTeechsForBuyTicketMonya = c.minTeeth;
        monya().MonyaAllowed = c.allowed;
        refresh();
        const StepResult result = thimbles().ticket();
        EXPECT_EQ(result, c.bought.isEmpty() ? StepResult::GoOn : StepResult::NextPass);
        EXPECT_EQ(w.bought, c.bought);
        EXPECT_EQ(
            posted(QStringLiteral("Покупка билета к Моне за звезду")), c.bought.contains(star));
        EXPECT_EQ(posted(QStringLiteral("Покупка билета к Моне за зуб")), c.bought.contains(tooth));
        // The state keeps the counts read before the purchase: with 5 stars it still says 5
        // although the world is down to 4.
        EXPECT_EQ(h.bot().state().character.Stars, c.stars);
        EXPECT_EQ(h.bot().state().character.WhiteTeeth, c.teeth);
    }
}

TEST_F(ThimblesTest, ATwoThimbleGameMonyaRefusesIsNotCountedAndEndsTheVisit)
{
    // The money went between the visit's test and the game: Моня's answer has no
    // thimbles to guess.
    h.settings.PlayThimbles9 = false;
    h.settings.PlayThimbles3 = true;
    // Enough for the visit's own money test, so the refusal can come from the game's answer alone.
    w.gold = 5000;
    // Replaces the world's handler for this address, so no gold is taken and no game begins in the
    // world; the page offers nothing but the way out.
    h.site.handle(MonyaWorld::url("/thimble/play/2/"), [](const FakeSite::Request &) {
        return FakeSite::Page { QStringLiteral(
            "<HTML><HEAD><TITLE>Наперсточник Моня Шац</TITLE></HEAD><BODY>Не хватает денег"
            "<A href=\"/thimble/leave/\">Уйти</A></BODY></HTML>") };
    });
    refresh();
    EXPECT_EQ(thimbles().visit(), StepResult::NextPass);
    EXPECT_FALSE(posted(QStringLiteral("Угадано руды: 0")));
    // Not even a result of 0 may be reported, since a line there would mean that a refused game
    // was treated as played.
    EXPECT_TRUE(h.op.history.filter(QStringLiteral("Угадано руды")).isEmpty());
    EXPECT_EQ(h.statistics.thimblesOre, 0);
    EXPECT_TRUE(visited("/thimble/leave/"));
}

// A missing ticket icon means "no ticket" on the character page alone. The characterPageLeft flag
// tells the ticket step to keep its last reading instead of judging a different page.
TEST_F(ThimblesTest, APassThatLeftTheCharacterPageBuysNoTicket)
{
    // A ticket owned, seen on the character page; then the training leaves the trainer's
    // page (no ticket icon on it) and the ticket step comes.
    h.settings.BuyTicketsForMonyaStars = true;
    h.settings.MinStarsForBuyTicketMonya = 1;
    w.stars = 9;
    w.tickets = 1;
    monya().MonyaAllowed = false;
    refresh();
    EXPECT_EQ(thimbles().ticket(), StepResult::GoOn);
    EXPECT_TRUE(monya().HasMonyaTicket);
    // Everything else now favours buying: 9 stars against a minimum of 1, the option on, no
    // permission and no icon. The flag is what holds the purchase back.
    w.tickets = 0; // the page the pass goes on from shows no ticket
    refresh();
    h.bot().state().characterPageLeft = true;
    EXPECT_EQ(thimbles().ticket(), StepResult::GoOn);
    EXPECT_TRUE(w.bought.isEmpty());
    EXPECT_TRUE(monya().HasMonyaTicket); // the last reading stands
    // The next pass's refresh shows the character page again: its reading decides.
    h.bot().coreSteps().refresh();
    // The core refresh clears the flag, so the missing icon counts again and one ticket is bought
    // for a star.
    EXPECT_FALSE(h.bot().state().characterPageLeft);
    EXPECT_EQ(thimbles().ticket(), StepResult::NextPass);
    EXPECT_EQ(w.bought, QStringList { QStringLiteral("star") });
}

// The permission cleared by an unsuccessful visit returns by time. The interval is 14,400,000 ms,
// and the test stops one millisecond short of it and then steps onto it, to pin the exact moment.
TEST_F(ThimblesTest, AllowMonyaTimerGivesThePermissionBackEveryFourHoursFromTheStart)
{
    thimbles();
    const QString timer = Thimbles::AllowMonyaTimer;
    EXPECT_TRUE(h.time.isEnabled(timer));
    EXPECT_EQ(h.time.interval(timer), 4 * 3600 * 1000);
    EXPECT_TRUE(monya().MonyaAllowed) << "allowed from the program's start";
    monya().MonyaAllowed = false;
    h.runFor(4 * 3600 * 1000 - 1);
    EXPECT_FALSE(monya().MonyaAllowed);
    h.runFor(1);
    EXPECT_TRUE(monya().MonyaAllowed);
    // It never stops: the next four hours bring it back again.
    monya().MonyaAllowed = false;
    h.runFor(4 * 3600 * 1000);
    EXPECT_TRUE(monya().MonyaAllowed);
    EXPECT_TRUE(h.time.isEnabled(timer));
}

// A game already paid for is played to its end whatever the option says: two guesses at 3 ore give
// 6. The option counts again for the next game, so none is started and the bot leaves.
TEST_F(ThimblesTest, APassOnMonyasPageFinishesTheGameEvenWithTheNineThimblesOff)
{
    h.settings.PlayThimbles9 = false;
    w.gameInProgress(2);
    w.orePerHit = 3;
    // Ties the resume step to its place in the pass's ladder; if the steps are reordered, the test
    // stops here.
    ASSERT_EQ(h.cycle().ladder().name(3), QStringLiteral("thimble man's page"));
    refresh();
    EXPECT_EQ(thimbles().resume(), StepResult::NextPass);
    EXPECT_TRUE(posted(QStringLiteral("Моня.")));
    EXPECT_TRUE(posted(QStringLiteral("Угадано руды: 6")));
    EXPECT_EQ(w.gamesStarted, 0) << "no new game";
    EXPECT_FALSE(w.seated);
    EXPECT_EQ(h.statistics.thimblesOre, 6);
}

// Seated with Моня without the money for a game (the money went between the visit and
// the game): the resumed game cannot begin, so the bot leaves instead of guessing on a
// page without thimbles until someone presses Stop.
TEST_F(ThimblesTest, AGameResumedWithoutMoneyForItLeavesInsteadOfGuessingForever)
{
    w.seated = true;
    // 100 short of the 1500 for nine thimbles. With guessesLeft at its −1, the page shows the game
    // links and no thimbles.
    w.gold = 1400;
    refresh();
    h.stopAt(h.time.nowMs() + 3600 * 1000); // a bound in case it loops
    EXPECT_EQ(thimbles().resume(), StepResult::NextPass);
    // Would be true if the hour's bound had ended the run, so a loop fails here rather than
    // hanging the test.
    EXPECT_FALSE(h.bot().run().stopRequested());
    EXPECT_TRUE(visited("/thimble/leave/"));
    EXPECT_FALSE(w.seated);
    EXPECT_EQ(w.gamesStarted, 0);
    EXPECT_EQ(h.op.history.filter(QStringLiteral("Угадано руды")), QStringList());
    for (const ScriptedRng::Draw &draw : h.rng.draws())
        EXPECT_NE(draw.hi, 8) << "no guess on a page without a game";
}

TEST_F(ThimblesTest, StopBetweenGuessesEndsTheRun)
{
    w.gameInProgress(3);
    refresh();
    // The stop falls due while resume() is at work, before the three guesses are through. The run
    // then ends where it is: the bot stays seated and reports no result for the unfinished game.
    h.stopAt(h.time.nowMs() + 1);
    EXPECT_EQ(thimbles().resume(), StepResult::EndOfRun);
    EXPECT_TRUE(w.seated);
    EXPECT_FALSE(posted(QStringLiteral("Угадано руды: 0")));
}

// Reading starts at "<BR>Угадано": the first ">" closes the BR, the second closes the B, and the
// number follows it. Text without a number, an empty element or a missing "<BR>" gives 0 instead
// of an error.
TEST(ThimbleOre, TheOreGuessedFollowsTheSecondAngleBracket)
{
    struct Case {
        const char *text;
        int ore;
    };
    const Case cases[] = {
        { "<DIV>Осталось попыток: <SPAN id=naperstki-left>0</SPAN><BR>Угадано: <B>12</B></DIV>",
            12 },
        { "<BR>Угадано: <B>0</B>", 0 },
        { "<BR>Угадано: <B>много</B>", 0 },
        { "<BR>Угадано: <B></B>", 0 },
        { "<P>Угадано: <B>5</B></P>", 0 }, // no "<BR>" before it: no ore read
        { "", 0 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ThimbleGames::OreGuessed(QString::fromUtf8(c.text)), c.ore) << c.text;
}

// affordable() asks for two things, keepsReserve() for one. With 499 gold and a reserve of −1, 499
// − 500 = −1 keeps the reserve, but the stake of 500 is not covered.
TEST(ThimbleMoney, AGameIsAffordableWhenTheMoneyCoversItAndKeepsTheReserve)
{
    EXPECT_TRUE(ThimbleGame::Nine.affordable(2000, 500));
    EXPECT_FALSE(ThimbleGame::Nine.affordable(1999, 500));
    EXPECT_TRUE(ThimbleGame::Two.affordable(500, 0));
    EXPECT_FALSE(ThimbleGame::Two.affordable(499, -1));
    EXPECT_TRUE(ThimbleGame::Two.keepsReserve(499, -1));
    // At the ends of int nothing overflows.
    EXPECT_FALSE(ThimbleGame::Nine.affordable(INT_MIN, INT_MAX));
    // INT_MAX − 1500 compared with INT_MIN is true, but taking the reserve away in int as well
    // would leave its range, so the order and width of the arithmetic matter here.
    EXPECT_TRUE(ThimbleGame::Nine.affordable(INT_MAX, INT_MIN));
    EXPECT_FALSE(ThimbleGame::Two.keepsReserve(-1, INT_MAX));
}

} // namespace
} // namespace quor::test
