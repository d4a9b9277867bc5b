/*
 * Settles one alley fight and applies its consequences to the player. The outcome is decided
 * first, since it selects the money, the experience and the damage; then come the police and the
 * rest cooldown. The finished record goes to the alley, which returns the stored one.
 */
#include "areas/FightRules.h"

#include "server/GameState.h"

#include <algorithm>
#include <numeric>

namespace quor::practice {

namespace {

long long sum(const std::array<int, CharacteristicCount> &stats)
{
    return std::accumulate(stats.begin(), stats.end(), 0LL);
}

// A result fixed for the opponent overrides the comparison, and equal sums go to the player.
bool playerWins(const Account &player, const Opponent &opponent)
{
    switch (opponent.result) {
    case FightResult::PlayerWins:
        return true;
    case FightResult::PlayerLoses:
        return false;
    case FightResult::ByStrength:
        break;
    }
    return sum(player.stats) >= sum(opponent.stats);
}

} // namespace

const FightRecord &fightInTheAlley(GameState &state, Account &player, const Opponent &opponent)
{
    const double now = state.clock.now();
    FightRecord fight;
    fight.playerNick = player.nick;
    fight.playerLevel = player.level;
    fight.opponentNick = opponent.nick;
    fight.opponentId = opponent.id;
    fight.opponentLevel = opponent.level;
    fight.won = playerWins(player, opponent);

    int damagePercent = 0;
    if (fight.won) {
        fight.money = opponent.lootOrDefault();
        fight.ore = opponent.ore;
        fight.experience = opponent.level * 3LL + 2;
        player.money = std::min<long long>(player.money + fight.money, 2'000'000'000);
        player.ore = std::min<long long>(player.ore + fight.ore, 2'000'000'000);
        damagePercent = 15;
    } else {
        // A defeat takes no more than the player has.
        fight.money = std::min(player.money, opponent.lossOrDefault());
        fight.experience = player.level * 3LL + 2;
        player.money -= fight.money;
        damagePercent = 40;
    }
    // A defeat with a maximum of 250 costs 100 hit points, and at least 1 is left.
    player.hp = std::max(1, player.hp - static_cast<int>(player.maxHp * 1LL * damagePercent / 100));

    // Tested before the increase, so the fight that reaches the arrest level does not jail; the
    // next one does, and resets the wanted level.
    if (player.wanted >= PoliceState::arrestLevel) {
        state.cooldowns.start("jail", double(state.police.jailSeconds), now);
        player.wanted = 0;
    } else {
        player.wanted += 1;
    }
    state.cooldowns.start("rest", double(state.alley.restSeconds), now);
    return state.alley.record(std::move(fight));
}

} // namespace quor::practice
