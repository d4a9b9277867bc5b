#pragma once

#include <string>

namespace quor::practice {

struct GameState;

// What other pages of the game show of the raid days: every page's taxi while a raid day
// lasts (a link to the Arbat, where the taxi stand is), and the Arbat's taxi stand.
std::string raidDayTaxi(const GameState &state);
std::string taxiStand(GameState &state);

} // namespace quor::practice
