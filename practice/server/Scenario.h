#pragma once

#include <string>

namespace quor::practice {

struct GameState;

// Reads a scenario file: one "key=value" per line (the keys of GameState::apply), blank
// lines and lines starting with "#" ignored, spaces around key and value trimmed. Returns
// an error text naming the line, empty on success.
std::string loadScenario(const std::string &path, GameState &state);
std::string applyScenarioText(const std::string &text, GameState &state);

// The scenario of "--demo", the program's practice mode: a character that may attack at
// once (a low wanted level, full health that comes back quickly) and a short rest between
// fights, so a newcomer sees the bot fight within its first minute.
const char *demoScenario();

} // namespace quor::practice
