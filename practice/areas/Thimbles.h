#pragma once

#include <string>

namespace quor::practice {

struct GameState;

// What other pages of the game show of the thimble man's area: the character page's
// stars, white teeth and ticket to Моня, and the metro's corner with Моня (the day's
// meetings and the way to his table).
std::string thimbleWallet(const GameState &state);
std::string monyaCorner(const GameState &state);

} // namespace quor::practice
