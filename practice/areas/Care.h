#pragma once

#include <string>

namespace quor::practice {

struct GameState;

// What the character page shows of healing, pet food and training: the ways to the kiosk,
// the pet shop and the trainer, the drinks and foods owned with their buttons, and the
// pets with their health and training buttons.
std::string careOnCharacterPage(const GameState &state);

// Shared by the kiosk, the pet shop, the pet arena and the trainer: a notice paragraph
// (nothing for an empty text), and the number in a path after `prefix` up to the next
// "/" (-1 when there is none).
std::string notice(const std::string &text);
long long pathNumber(const std::string &path, const std::string &prefix);

} // namespace quor::practice
