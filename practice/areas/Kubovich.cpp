// The casino's wheel host Кубович ("/casino/kubovich/"): the wheel with its push button,
// free once a game day ("- бесплатно") and paid in ore after that. The push turns the
// wheel without leaving the page: the page script posts it and puts the answer (the prize
// and the button as it now is) in place of the wheel.

#include "areas/Layout.h"
#include "areas/Quests.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"
#include "server/Template.h"

namespace quor::practice {

namespace {

constexpr std::string_view PageTemplate = R"html(
<h1>Кубович</h1>
<p class="host">Вращайте барабан! Раз в день — бесплатно.</p>
<div id="wheel" class="wheel">
  {{{wheel}}}
</div>
<script src="/js/kubovich.js"></script>
)html";

constexpr std::string_view WheelTemplate = R"html(
{{{result}}}
<div class="button" id="push" onclick="kubovichPush()">
  <span class="c">Крутить барабан</span>
  <span class="price">{{price}}</span>
</div>
)html";

const char *kubovichScript = R"js((function () {
    'use strict';
    var busy = false;
    window.kubovichPush = function () {
        if (busy)
            return;
        busy = true;
        fetch('/casino/kubovich/push/', { method: 'POST', credentials: 'same-origin' })
            .then(function (reply) { return reply.text(); })
            .then(function (markup) {
                document.getElementById('wheel').innerHTML = markup;
                busy = false;
            });
    };
})();
)js";

std::string wheel(const GameState &state, const std::string &result = {})
{
    const bool free = state.quests.freeSpin(state.clock.now());
    return html::render(WheelTemplate,
        { { "result",
              result.empty() ? std::string()
                             : "<p class=\"prize\">" + html::escape(result) + "</p>" },
            { "price",
                free ? std::string("- бесплатно")
                     : "- " + std::to_string(QuestState::SpinOre) + " руды" } });
}

Reply wheelPage(PageContext &context)
{
    return gamePage(
        context, "Кубович", html::render(PageTemplate, { { "wheel", wheel(context.state) } }));
}

Reply push(PageContext &context)
{
    GameState &state = context.state;
    const std::string result = state.quests.spin(*context.player, state.clock.now());
    return Reply::html(wheel(state, result));
}

} // namespace

namespace quests {

void registerKubovich(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/casino/kubovich/", wheelPage);
    router.add(RouteKind::PlayerPage, "POST", "/casino/kubovich/push/", push);
    router.add(RouteKind::Site, "GET", "/js/kubovich.js", [](PageContext &) {
        return Reply::binary(kubovichScript, "text/javascript; charset=utf-8");
    });
}

} // namespace quests
} // namespace quor::practice
