// The fast food as far as the alleys need it: while the player is busy there (the
// cooldown "work"), its page shows the shift's countdown in its title
// ("[00:09:59] ШаурБургерс"). The metro's page is the metro's own (Metro.cpp).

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
    router.add(RouteKind::PlayerPage, "GET", "/shaurburgers/", workPage("job", "ШаурБургерс"));
}

} // namespace quor::practice
