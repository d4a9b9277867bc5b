#pragma once

#include <string>

namespace quor::practice {

class Router;
struct GameState;

// The metro's pieces on other areas' pages: the gear the character page lists ("<h2>Кирка</h2>",
// ...) and the square's ways to the metro and the shop.
std::string metroGear(const GameState &state);
std::string metroPlaces();

// The shop (its "other goods" sell the metro's gear) and the metro's page script.
void registerMetroShop(Router &router);
void registerMetroScript(Router &router);

} // namespace quor::practice
