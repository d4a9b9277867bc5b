#pragma once

#include "areas/AlleyState.h"

namespace quor::practice {

struct GameState;
struct Account;

// One street fight between the player and an opponent, with everything it changes:
// - the winner: the opponent's scripted result, else the greater sum of the seven
//   characteristics (a tie goes to the player);
// - a win brings the opponent's loot, his ore and experience; a defeat costs coins
//   (never more than the player has);
// - health drops (a win 15 %, a defeat 40 % of the maximum; never below 1), the wanted
//   level rises by one (at most 5), and a fight fought at the top of the bar ends in an
//   arrest (jail, the wanted level back to 0);
// - the rest after a fight starts.
// Returns the fight as recorded in the alleys' state.
const FightRecord &fightInTheAlley(GameState &state, Account &player, const Opponent &opponent);

} // namespace quor::practice
