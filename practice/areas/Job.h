#pragma once

#include <string>

namespace quor::practice {

struct Account;
struct GameState;

// What other pages show of the job and the injuries (Job.cpp).
namespace job {

// The character page's part: the honey, and the injury with the way home to treat it.
// Pays a shift that has run out first.
std::string characterFragment(GameState &state, Account &player);
// The square's way to the restaurant.
std::string squareLink();

} // namespace job
} // namespace quor::practice
