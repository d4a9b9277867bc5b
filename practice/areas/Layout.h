#pragma once

#include "server/Http.h"

#include <string>

namespace quor::practice {

struct PageContext;

// The frame every page of the game shares: for a logged-in player the top bar with money,
// ore and health and the menu (links "pers", "alley", log-out); the raid-day picture on
// raid days; then the page's own content.
Reply gamePage(const PageContext &context, const std::string &title, const std::string &content);

} // namespace quor::practice
