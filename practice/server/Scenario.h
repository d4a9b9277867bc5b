#pragma once

#include <string>

namespace quor::practice {

struct GameState;

// Reads a scenario file: one "key=value" per line (the keys of GameState::apply), blank
// lines and lines starting with "#" ignored, spaces around key and value trimmed. Returns
// an error text naming the line, empty on success.
std::string loadScenario(const std::string &path, GameState &state);
std::string applyScenarioText(const std::string &text, GameState &state);

} // namespace quor::practice
