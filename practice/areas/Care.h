#pragma once

#include <string>

namespace quor::practice {

struct GameState;

// What the character page shows of healing, pet food and training: the ways to the kiosk,
// the pet shop and the trainer, the drinks and foods owned with their buttons, and the
// pets with their health and training buttons.
std::string careOnCharacterPage(const GameState &state);

} // namespace quor::practice
