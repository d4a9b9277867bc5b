#pragma once

#include <string>

namespace quor::practice {

struct FightRecord;
struct GameState;

// What other pages show of the hunting club.
// The Arbat's place: the way to the club.
std::string huntClubPlace();
// The alleys' way to the Arbat, where the club is.
std::string wayToArbat();
// After a fight: remembered as a hunt when the opponent was a victim (a win carries out
// an order).
void huntClubFight(GameState &state, const FightRecord &fight);
// The fight page of a hunt: the club's short report with the link to the fight.
std::string huntClubReport(const GameState &state, const FightRecord &fight);

} // namespace quor::practice
