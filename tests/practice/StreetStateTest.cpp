// The street's state without HTTP: the crowd of opponents, a fight's effects, the
// recovery of health and wanted level with game time, and the scenario keys.

#include "areas/FightRules.h"
#include "server/GameState.h"
#include "server/Scenario.h"

#include <gtest/gtest.h>

namespace quor::practice {
namespace {

// The player is level 5 throughout. The listed levels 9, 5 and 3 fit one kind of search each, so
// every answer is certain although the list order is different.
TEST(CrowdTest, ScenarioOpponentsComeInTheirOrderWhenTheyFitTheSearch)
{
    Crowd crowd;
    ASSERT_EQ(crowd.addFromText("Громила; level=9; clan=Братва; stats=1,2,3,4,5,6,7"), "");
    ASSERT_EQ(crowd.addFromText("Тихий; level=5"), "");
    ASSERT_EQ(crowd.addFromText("Малыш; level=3; result=lose; loot=10; ore=2"), "");

    EXPECT_EQ(crowd.next(SearchKind::Equal, 5, 1, 99).nick, "Тихий");
    EXPECT_EQ(crowd.next(SearchKind::Stronger, 5, 1, 99).nick, "Громила");
    EXPECT_EQ(crowd.next(SearchKind::Weaker, 5, 1, 99).nick, "Малыш");
    // Громила was already the answer to the search for a stronger opponent: being offered once
    // does not take him off the list.
    EXPECT_EQ(crowd.next(SearchKind::LevelRange, 5, 8, 10).nick, "Громила");
    const Opponent *first = crowd.findByNick("Громила");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->clan, "Братва");
    EXPECT_EQ(first->stats[6], 7);

    // Nobody listed fits: one is made up that does, and a search by name finds him later.
    const Opponent &madeUp = crowd.next(SearchKind::LevelRange, 5, 20, 22);
    EXPECT_GE(madeUp.level, 20);
    EXPECT_LE(madeUp.level, 22);
    const std::string nick = madeUp.nick;
    EXPECT_TRUE(crowd.findByNick(nick));
    // The bounds each kind must keep for a player of level 7, with levels running from 1 to 99.
    const struct {
        SearchKind kind;
        int low, high;
    } kinds[] = { { SearchKind::Equal, 7, 7 }, { SearchKind::Weaker, 1, 6 },
        { SearchKind::Stronger, 8, 99 } };
    // With nobody listed, every opponent here has to be made up.
    Crowd empty;
    for (const auto &k : kinds) {
        const Opponent &o = empty.next(k.kind, 7, 1, 99);
        EXPECT_GE(o.level, k.low);
        EXPECT_LE(o.level, k.high);
    }
}

// addFromText() returns the error as text, empty for success. A refused line must leave the list
// as it was, so each case starts with a new crowd.
TEST(CrowdTest, BadOpponentLinesAreNamed)
{
    const std::pair<const char *, const char *> cases[] = {
        { "", "an opponent starts with a nick: opponent=Nick; level=5; ..." },
        { "level=5", "an opponent starts with a nick: opponent=Nick; level=5; ..." },
        { "Вася; level=0", "level must be 1 to 99" },
        { "Вася; stats=1,2,3", "stats must be seven numbers from 0 to 100000" },
        { "Вася; result=draw", "result must be win, lose or auto" },
        { "Вася; height=2", "unknown opponent field: height" },
        { "Вася; level", "opponent fields are name=value: level" },
    };
    for (const auto &[text, error] : cases) {
        Crowd crowd;
        EXPECT_EQ(crowd.addFromText(text), error) << text;
        EXPECT_EQ(crowd.listed(), 0u);
    }
}

// Ore and health have no starting value here because the built-in player supplies them: 321 ore
// and 850 health, on which the expected numbers rest.
struct FightCase {
    const char *name;
    const char *opponent;
    long long money; // the player's before
    int wanted;
    bool won;
    long long moneyAfter;
    long long oreAfter;
    int hpAfter;
    int wantedAfter;
    bool jailed;
};

TEST(FightRulesTest, AFightChangesMoneyOreHealthWantedLevelAndStartsTheRest)
{
    // A win costs 150 health and a defeat 400, and either raises the wanted level by one. The two
    // cases by strength differ only in the last value, 7 against 8: one point turns the tie into a
    // defeat. Without a loot field the win pays 634. At wanted level 5 the next fight means
    // arrest: the level goes to 0 and the jail time starts.
    const FightCase cases[] = {
        { "a win brings loot and ore", "A; result=win; loot=1234; ore=2", 100, 0, true, 1334, 323,
            850 - 150, 1, false },
        { "a defeat costs coins", "A; result=lose; loss=150", 1000, 0, false, 850, 321, 850 - 400,
            1, false },
        { "never more than the player has", "A; result=lose; loss=150", 40, 0, false, 0, 321, 450,
            1, false },
        { "by strength: a tie goes to the player", "A; stats=12,15,11,13,9,8,7", 0, -5, true,
            5 * 120 + 34, 321, 700, -4, false },
        { "by strength: the stronger wins", "A; stats=12,15,11,13,9,8,8", 0, 4, false, 0, 321, 450,
            5, false },
        { "at the top of the bar: arrested", "A; result=win; loot=1", 0, 5, true, 1, 321, 700, 0,
            true },
    };
    for (const FightCase &c : cases) {
        SCOPED_TRACE(c.name);
        GameState state;
        state.player().money = c.money;
        state.player().wanted = c.wanted;
        ASSERT_EQ(state.apply("opponent", c.opponent), "");
        // The lines give no level, yet the search at level 5 has to find them; a made-up opponent
        // would not carry the result and loot of the case.
        const Opponent &opponent = state.alley.crowd.next(SearchKind::Equal, 5, 1, 99);
        const FightRecord &fight = fightInTheAlley(state, state.player(), opponent);
        EXPECT_EQ(fight.won, c.won);
        EXPECT_EQ(state.player().money, c.moneyAfter);
        EXPECT_EQ(state.player().ore, c.oreAfter);
        EXPECT_EQ(state.player().hp, c.hpAfter);
        EXPECT_EQ(state.player().wanted, c.wantedAfter);
        const double now = state.clock.now();
        EXPECT_EQ(state.cooldowns.remaining("jail", now) > 0, c.jailed);
        // The rest is the same 300 seconds after a win, a defeat or an arrest.
        EXPECT_EQ(state.cooldowns.remaining("rest", now), 300);
        // The fight is filed under its id, so it can be looked up after the call.
        EXPECT_EQ(state.alley.fights.count(fight.id), 1u);
    }
}

// A defeat costs 400 health, which would leave 100 at -300; the loss stops at 1.
TEST(FightRulesTest, HealthNeverDropsBelowOne)
{
    GameState state;
    state.player().hp = 100;
    ASSERT_EQ(state.apply("opponent", "A; result=lose"), "");
    fightInTheAlley(state, state.player(), state.alley.crowd.next(SearchKind::Equal, 5, 1, 99));
    EXPECT_EQ(state.player().hp, 1);
}

TEST(RecoveryTest, HealthAndWantedLevelComeBackWithGameTime)
{
    Account player;
    player.hp = 500;
    player.maxHp = 1000;
    player.wanted = 2;
    Recovery recovery; // 20 points a minute, one level every 1800 s
    // The first call only sets the time to count from. Counted from zero, 1000 seconds would bring
    // 333 points at once.
    recovery.catchUp(player, 1000.0);
    // 59 seconds at 20 points a minute make 19.67, of which 19 are given. The rest must be kept:
    // one second later the total has to be exactly 20.
    recovery.catchUp(player, 1000.0 + 59); // not yet a whole minute... 19 points
    EXPECT_EQ(player.hp, 519);
    recovery.catchUp(player, 1000.0 + 60);
    EXPECT_EQ(player.hp, 520);
    EXPECT_EQ(player.wanted, 2);
    // Health would reach 1100 and is cut to 1000. The wanted level drops once because 1800 seconds
    // have passed since the first call, whatever calls came between.
    recovery.catchUp(player, 1000.0 + 1800);
    EXPECT_EQ(player.hp, 1000) << "never above the maximum";
    EXPECT_EQ(player.wanted, 1);
    // 19 more periods would take the level from 1 to -18; it stops at -5.
    recovery.catchUp(player, 1000.0 + 1800 * 20);
    EXPECT_EQ(player.wanted, -5) << "down to the bar's bottom";

    // Full health counts no time: a fight's damage recovers from the fight on.
    player.hp = 400;
    // 30 seconds bring 10 points. The long time spent at full health adds nothing.
    recovery.catchUp(player, 1000.0 + 1800 * 20 + 30);
    EXPECT_EQ(player.hp, 410);
}

TEST(RecoveryTest, SwitchedOffNothingComesBack)
{
    GameState state;
    // Zero means off for both keys, not a recovery without delay.
    ASSERT_EQ(state.apply("hpregen", "0"), "");
    ASSERT_EQ(state.apply("wanteddrop", "0"), "");
    state.player().hp = 10;
    // Sets the starting time, so that the day below really counts as time passed. At the usual
    // rates it would fill the health and drop the wanted level to its bottom.
    state.catchUp();
    state.clock.advance(86400);
    state.catchUp();
    EXPECT_EQ(state.player().hp, 10);
    EXPECT_EQ(state.player().wanted, 2);
}

TEST(StreetKeysTest, ScenarioKeysSetTheStreetAndDescribeShowsThem)
{
    GameState state;
    // The keys "work" and "jail" start cooldowns: "job:600" is split into the place and its 600
    // seconds. "jailtime" is a separate key from "jail".
    ASSERT_EQ(applyScenarioText("opponent=Громила; level=9; clan=Братва\nrest=60\nmajor=1\n"
                                "patrol=0\ncaptcha=2\nwork=job:600\njailtime=120\nconnections=1\n"
                                "hpregen=5\nwanteddrop=60\njail=30\n",
                  state),
        "");
    EXPECT_EQ(state.alley.crowd.listed(), 1u);
    EXPECT_EQ(state.alley.restSeconds, 60);
    EXPECT_TRUE(state.alley.major);
    EXPECT_FALSE(state.alley.patrolOffered);
    EXPECT_EQ(state.alley.captchas, 2);
    EXPECT_EQ(state.alley.work, "job");
    const double now = state.clock.now();
    EXPECT_EQ(state.cooldowns.remaining("work", now), 600);
    EXPECT_EQ(state.cooldowns.remaining("jail", now), 30);
    const std::string described = state.describe();
    // Each line is searched with its line break, so nothing may follow the value. The opponent
    // gave no stats and is described with 10 for each of the seven.
    for (const char *line :
        { "opponent=Громила; level=9; clan=Братва; stats=10,10,10,10,10,10,10\n", "rest=60\n",
            "major=1\n", "patrol=0\n", "captcha=2\n", "jailtime=120\n", "connections=1\n",
            "hpregen=5\n", "wanteddrop=60\n" })
        EXPECT_NE(described.find(line), std::string::npos) << line << " in\n" << described;

    // "farm" is not a known place, and "metro" lacks its seconds. For "opponents" the value "none"
    // is taken below, while "all" is refused.
    const std::pair<const char *, const char *> bad[] = {
        { "rest", "-1" },
        { "major", "2" },
        { "captcha", "x" },
        { "work", "farm:10" },
        { "work", "metro" },
        { "jailtime", "-5" },
        { "connections", "yes" },
        { "hpregen", "a" },
        { "opponents", "all" },
    };
    for (const auto &[key, value] : bad)
        EXPECT_NE(state.apply(key, value), "") << key << "=" << value;

    ASSERT_EQ(state.apply("opponents", "none"), "");
    EXPECT_EQ(state.alley.crowd.listed(), 0u);
}

TEST(StreetKeysTest, ResetReturnsToTheRememberedStreet)
{
    GameState state;
    ASSERT_EQ(state.apply("opponent", "Громила"), "");
    // What stands now, one opponent and the built-in rest of 300 seconds, is what reset() brings
    // back.
    state.remember();
    ASSERT_EQ(state.apply("opponent", "Второй"), "");
    ASSERT_EQ(state.apply("rest", "5"), "");
    // An empty record is enough to show that reset() also clears the fights.
    state.alley.record({});
    state.reset();
    EXPECT_EQ(state.alley.crowd.listed(), 1u);
    EXPECT_EQ(state.alley.restSeconds, 300);
    EXPECT_TRUE(state.alley.fights.empty());
}

} // namespace
} // namespace quor::practice
