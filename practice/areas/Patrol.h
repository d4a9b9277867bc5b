#pragma once

#include <string>

namespace quor::practice {

struct GameState;
struct PageContext;

// What the alleys' page shows of the patrol (Patrol.cpp): the patrol's countdown, its
// block while one runs, the offer with the district carousel otherwise, and the answer
// to the patrol form.
namespace patrol {

// Game seconds the running patrol has left; 0 when none runs.
long long left(const GameState &state);
// The running patrol's line with its countdown (or, without `countdown`, the redesigned
// line that only says a patrol runs) and the way out of it.
std::string runningBlock(const GameState &state, bool countdown = true);
// The offer: the district carousel, the length list from 10 to 120 minutes, the button.
std::string offer(const GameState &state);
// Sends the patrol of the submitted form out (or refuses it); the notice to show on the
// alleys' page that answers the form.
std::string send(PageContext &context);

} // namespace patrol
} // namespace quor::practice
