// The places of work as far as the alleys need them: while the player is busy (the
// cooldown "work"), the metro's or the fast food's page shows the shift's countdown in
// its title ("[00:09:59] Метро", "[00:09:59] ШаурБургерс"). The work itself belongs to
// later parts of the game.

#include "areas/Areas.h"
#include "areas/Layout.h"
#include "areas/StreetMarkup.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"

namespace quor::practice {

namespace {

PageHandler workPage(std::string work, std::string title)
{
    return [work = std::move(work), title = std::move(title)](PageContext &context) {
        GameState &state = context.state;
        const long long left = state.cooldowns.remaining("work", state.clock.now());
        if (left == 0 || state.alley.work != work)
            return gamePage(
                context, title, "<h1>" + title + "</h1>\n<p>Вы сейчас здесь не работаете.</p>\n");
        return gamePage(context, street::countdownTitle(left, title),
            "<h1>" + title + "</h1>\n<p class=\"work\">Вы работаете. До конца смены: "
                + html::timer(left, state.clock.speed()) + "</p>\n"
                + street::script(state.clock.speed()));
    };
}

} // namespace

void registerWork(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/metro/", workPage("metro", "Метро"));
}

} // namespace quor::practice
