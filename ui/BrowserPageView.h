#pragma once

#include "PageView.h"

namespace quor {

class BotRuntime;

// The views of the window's tabs on the runtime's browsers: the game and maker tabs show
// the bot's game browser and maker's page (what the bot does there is what the person
// sees); the partner's and the forum's pages are plain views. The runtime must outlive
// the views.
PageViewFactory browserPageViews(BotRuntime &runtime);

} // namespace quor
