// The alleys, the street-fight area. For now the page the bot enters by the link "alley"
// and the rest period after a fight; the search and the fights come with their own area.

#include "areas/Areas.h"
#include "areas/Layout.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"

namespace quor::practice {

namespace {

Reply alleyPage(PageContext &context)
{
    GameState &state = context.state;
    const double now = state.clock.now();
    if (state.restOnVisit > 0 && state.cooldowns.remaining("rest", now) == 0)
        state.cooldowns.start("rest", static_cast<double>(state.restOnVisit), now);

    // The rest after a fight. Serialized: <P class=rest>Отдохните после драки: <SPAN
    // class=timer data-left="300" data-speed="1">00:05:00</SPAN>. The bot finds
    // ">Отдохните после драки:" and waits until "00:00:00" stands within 120 characters
    // after it, which the page script brings about when the rest is over.
    std::string content = "<h1>Закоулки</h1>\n";
    const long long rest = state.cooldowns.remaining("rest", now);
    if (rest > 0)
        content += "<p class=\"rest\">Отдохните после драки: "
            + html::timer(rest, state.clock.speed()) + "</p>\n";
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
