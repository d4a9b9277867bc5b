#pragma once

#include <string>

namespace quor::practice {

class Router;
struct GameState;

namespace quests {

// The character page's part: the tonus, the way to the quests and the casino's link to
// Кубович. Lets the tonus grow back first.
std::string characterFragment(GameState &state);

// Registered with the quests: the page script of the quest panel (QuestScript.cpp) and
// the wheel of Кубович (Kubovich.cpp).
void registerScript(Router &router);
void registerKubovich(Router &router);

} // namespace quests
} // namespace quor::practice
