/*
 * Fights out the pipeline's battles, keeps their records and handles its settings. fight() settles
 * the outcome, then books money, progress, health and the rest in one call and returns the stored
 * record. apply() sets the strengths it reads and the queue of outcomes it uses up, so describe()
 * prints a shorter queue after each scripted fight. fight() checks neither level nor rest; the
 * caller must do that first.
 */
#include "areas/PipelineState.h"

#include "server/Account.h"
#include "server/Cooldowns.h"
#include "server/KeyValues.h"

#include <algorithm>
#include <numeric>

namespace quor::practice {

std::array<int, 7> PipelineState::bribeTakerStats() const
{
    std::array<int, 7> stats {};
    // passed equals n - 1 for the next valve n. The cap holds the strength at that of valve 16
    // once all are passed: 10 + 15 * 2 = 40 by default.
    stats.fill(bribeStats + std::min(passed, Valves - 1) * bribeGrowth);
    return stats;
}

std::string PipelineState::bribeTakerName(int valve)
{
    static const char *const names[] = { "Взяточник", "Откатчик", "Вымогатель", "Казнокрад" };
    // The names repeat every four valves, so 1 and 5 share one. valve must be at least 1, or the
    // index turns negative.
    return names[(valve - 1) % 4];
}

const BribeFight &PipelineState::fight(Account &player, Cooldowns &cooldowns, double now)
{
    const int valve = std::min(passed + 1, Valves);
    const std::array<int, 7> theirs = bribeTakerStats();
    bool won = std::accumulate(player.stats.begin(), player.stats.end(), 0LL)
        >= std::accumulate(theirs.begin(), theirs.end(), 0LL);
    // A scripted outcome overrides the comparison and is used up, one for each fight.
    if (!results.empty()) {
        won = results.front();
        results.pop_front();
    }
    BribeFight fight { nextFight++, player.nick, player.level, bribeTakerName(valve),
        player.level + 1, valve, won, 0 };
    if (won) {
        fight.money = 100LL * valve;
        // The purse stops at the cap, while the record keeps the full bribe, 300 for valve 3.
        player.money = std::min<long long>(player.money + fight.money, 2'000'000'000);
        passed = valve;
    }
    const int damagePercent = won ? 15 : 40;
    // 1LL makes the product a long long, and the division rounds down: of 250 maximum health a win
    // costs 37, a defeat 100.
    player.hp = std::max(1, player.hp - static_cast<int>(player.maxHp * 1LL * damagePercent / 100));
    cooldowns.start("neft", double(restSeconds), now);

    ++fought;
    fights[fight.id] = fight;
    // Numbers only grow and the map is sorted by them, so begin() is the oldest fight and the new
    // one stays.
    while (fights.size() > FightsKept)
        fights.erase(fights.begin());
    return fights[fight.id];
}

std::optional<std::string> PipelineState::apply(const std::string &key, const std::string &value)
{
    long long n = 0;
    const auto number = [&](long long low, long long high, auto &field) -> std::string {
        if (!wholeNumber(value, low, high, n))
            return key + " must be a whole number from " + std::to_string(low) + " to "
                + std::to_string(high);
        field = static_cast<std::remove_reference_t<decltype(field)>>(n);
        return {};
    };
    if (key == "valves")
        return number(0, Valves, passed);
    if (key == "neftrest")
        return number(0, 86400, restSeconds);
    if (key == "bribestats")
        return number(0, 1'000'000, bribeStats);
    if (key == "bribegrowth")
        return number(0, 1'000'000, bribeGrowth);
    if (key == "neftresults") {
        // The whole string is checked before the queue is cleared, so a bad value keeps the old
        // outcomes. An empty value passes and empties the queue, as "-" does.
        if (value != "-" && value.find_first_not_of("WL") != std::string::npos)
            return std::string("neftresults must be a string of W and L (or - for none)");
        results.clear();
        if (value != "-") {
            for (const char c : value)
                results.push_back(c == 'W');
        }
        return std::string();
    }
    return std::nullopt;
}

std::string PipelineState::describe() const
{
    std::string outcomes;
    for (const bool won : results)
        outcomes += won ? 'W' : 'L';
    return "valves=" + std::to_string(passed) + "\nneftrest=" + std::to_string(restSeconds)
        + "\nneftresults=" + (outcomes.empty() ? "-" : outcomes) + "\nbribestats="
        + std::to_string(bribeStats) + "\nbribegrowth=" + std::to_string(bribeGrowth)
        + "\nneftfights=" + std::to_string(fought) + "\n";
}

} // namespace quor::practice
