// The game's clock, cooldowns, faults' counting and the scenario language, without HTTP.

#include "server/GameState.h"
#include "server/Html.h"
#include "server/Scenario.h"

#include <gtest/gtest.h>

namespace quor::practice {
namespace {

struct FakeRealClock {
    std::chrono::steady_clock::time_point now {};
    GameClock::RealClock function()
    {
        // The lambda points back at this struct, so it must outlive the clock that holds the
        // function and must not be moved. Declaring it before the clock ensures the right order of
        // destruction.
        return [this] { return now; };
    }
};

// Real time moves only when the test changes it, so the sums are exact and nothing sleeps.
TEST(GameClockTest, RunsAtItsSpeedAndStaysContinuousWhenTheSpeedChanges)
{
    FakeRealClock real;
    GameClock clock(real.function());
    const double start = clock.now();

    real.now += std::chrono::seconds(10);
    EXPECT_DOUBLE_EQ(clock.now() - start, 10.0);

    clock.setSpeed(60);
    // A new speed applies from now on: the ten seconds already played stay ten and do not become
    // 600.
    EXPECT_DOUBLE_EQ(clock.now() - start, 10.0);
    real.now += std::chrono::seconds(2);
    // 10 seconds at the old speed plus 2 real seconds at 60 make 130.
    EXPECT_DOUBLE_EQ(clock.now() - start, 130.0);

    // The amount is in game seconds and is not multiplied by the speed: 130 + 1000 = 1130.
    clock.advance(1000);
    EXPECT_DOUBLE_EQ(clock.now() - start, 1130.0);
    clock.setSpeed(0); // ignored
    clock.advance(-50); // ignored
    EXPECT_DOUBLE_EQ(clock.speed(), 60.0);
    EXPECT_DOUBLE_EQ(clock.now() - start, 1130.0);
}

TEST(CooldownsTest, RemainingRoundsUpAndEnds)
{
    Cooldowns cooldowns;
    cooldowns.start("rest", 300, 1000.0);
    EXPECT_EQ(cooldowns.remaining("rest", 1000.0), 300);
    // The cooldown ends at 1000 + 300 = 1300, so half a second is left, and it counts as 1. Zero
    // is thus reported only once the time is really over.
    EXPECT_EQ(cooldowns.remaining("rest", 1299.5), 1);
    EXPECT_EQ(cooldowns.remaining("rest", 1300.0), 0);
    EXPECT_EQ(cooldowns.remaining("police", 1000.0), 0);
    // Starting with a length of zero ends a cooldown that is still running.
    cooldowns.start("rest", 0, 1000.0);
    EXPECT_EQ(cooldowns.remaining("rest", 1000.0), 0);
}

TEST(FaultCountsTest, CountDownAndKeepTheirOrder)
{
    Faults faults;
    faults.arm(FaultKind::Chat, 1);
    faults.arm(FaultKind::Error504, 2);
    faults.arm(FaultKind::Hang);
    EXPECT_EQ(faults.takePageFault(), FaultKind::Error504);
    EXPECT_EQ(faults.takePageFault(), FaultKind::Error504);
    EXPECT_EQ(faults.takePageFault(), FaultKind::Chat);
    // Hang is still armed at this point, but it is taken only through takeHang.
    EXPECT_EQ(faults.takePageFault(), std::nullopt);
    EXPECT_TRUE(faults.takeHang());
    EXPECT_TRUE(faults.takeHang()); // until cleared
    // A count of zero switches the kind off, even one armed without a limit.
    faults.arm(FaultKind::Hang, 0);
    EXPECT_FALSE(faults.takeHang());
    EXPECT_EQ(faults.describe(), "");
}

TEST(ScenarioTest, AppliesKeysAndNamesTheBadLine)
{
    // The text mixes in a comment, an empty line, spaces around key and value, and a CRLF ending,
    // all of which must be tolerated. An empty result means success.
    GameState state;
    EXPECT_EQ(applyScenarioText("# comment\n\n  nick = Вася  \r\nore=12\nfault=hang:3\n"
                                "cooldown.rest=60\nstrength=40\n",
                  state),
        "");
    EXPECT_EQ(state.player().nick, "Вася");
    EXPECT_EQ(state.player().ore, 12);
    EXPECT_EQ(state.player().stats[Strength], 40);
    EXPECT_TRUE(state.faults.active(FaultKind::Hang));
    EXPECT_EQ(state.cooldowns.remaining("rest", state.clock.now()), 60);

    // Lines are counted from 1, and the valid first line does not hide the bad second one.
    EXPECT_EQ(applyScenarioText("level=2\nfault=error418\n", state),
        "line 2: unknown fault kind: error418");
    EXPECT_EQ(applyScenarioText("hp=-1\n", state),
        "line 1: hp must be a whole number from 0 to "
        "2000000000");
}

TEST(ScenarioTest, TheExampleScenarioLoads)
{
    GameState state;
    EXPECT_EQ(loadScenario(QUOR_PRACTICE_SCENARIOS "/example.txt", state), "");
    EXPECT_EQ(state.player().nick, "Практик");
}

TEST(HtmlTest, ThousandsAreMarkedWithCommas)
{
    // The cases sit on both sides of the first comma, 999 and 1000, and include a sign, which must
    // not be counted as a digit.
    const std::pair<long long, const char *> cases[] = { { 0, "0" }, { 999, "999" },
        { 1000, "1,000" }, { 12345, "12,345" }, { 1234567, "1,234,567" }, { -4500, "-4,500" } };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(html::thousands(value), text);
}

} // namespace
} // namespace quor::practice
