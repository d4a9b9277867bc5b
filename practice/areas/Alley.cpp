// The alleys, the street-fight area. For now the page the bot enters by the link "alley"
// and the rest period after a fight; the search and the fights come with their own area.

#include "areas/Areas.h"
#include "areas/Layout.h"
#include "server/GameState.h"
#include "server/Router.h"

#include <cstdio>

namespace quor::practice {

namespace {

std::string clockText(long long seconds)
{
    char text[32];
    std::snprintf(
        text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

Reply alleyPage(PageContext &context)
{
    GameState &state = context.state;
    std::string content = "<h1>Закоулки</h1>\n";
    const long long rest = state.cooldowns.remaining("rest", state.clock.now());
    if (rest > 0)
        content += "<p class=\"rest\">Отдохните после драки: <span class=\"timer\">"
            + clockText(rest) + "</span></p>\n";
    else
        content += "<p>В закоулках тихо. Можно искать, с кем подраться.</p>\n";
    return gamePage(context, "Закоулки", content);
}

} // namespace

void registerAlley(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/alley/", alleyPage);
}

} // namespace quor::practice
