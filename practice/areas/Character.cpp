// The character page ("pers"): every value the bot's per-pass readers take from it.

#include "areas/Areas.h"
#include "areas/Bank.h"
#include "areas/Care.h"
#include "areas/Job.h"
#include "areas/Layout.h"
#include "areas/Metro.h"
#include "areas/Quests.h"
#include "areas/Thimbles.h"
#include "server/GameState.h"
#include "server/Router.h"
#include "server/Template.h"

namespace quor::practice {

namespace {

// The avatar, then the nick with the level in brackets in the character's link; the
// wanted level as a bar from -5 to +5 whose filled part is (wanted + 5) × 10 % wide; the
// seven characteristics, each a caption in bold and its value.
constexpr std::string_view CharacterTemplate = R"(
<h1>Персонаж</h1>

<div class="profile">
  <img class="avatar" src="/img/avatar.png" alt="">
  <div class="who">
    <a class="name" href="/player/">{{nick}} <span class="level">[{{level}}]</span></a>
  </div>
</div>

<div class="wanted">
  <span class="caption">Розыск</span>
  <i class="start">-5</i>
  <i class="end">+5</i>
  <div class="bar">
    <div class="fill" style="width: {{width}}%"></div>
  </div>
</div>

<div class="stats">
  {{{stats}}}
</div>

{{{thimbles}}}
)";

constexpr std::string_view StatTemplate = R"(
<div class="stat">
  <div class="label">
    <b>{{name}}</b>
    <span class="num">{{value}}</span>
  </div>
</div>
)";

Reply characterPage(PageContext &context)
{
    Account &player = *context.player;
    std::string stats;
    for (size_t i = 0; i < CharacteristicCount; ++i) {
        stats += html::render(StatTemplate,
            { { "name", characteristicNames()[i] }, { "value", std::to_string(player.stats[i]) } });
    }
    return gamePage(context, "Персонаж",
        html::render(CharacterTemplate,
            { { "nick", player.nick }, { "level", std::to_string(player.level) },
                { "width", std::to_string((player.wanted + 5) * 10) }, { "stats", stats },
                { "thimbles", thimbleWallet(context.state) } })
            + careOnCharacterPage(context.state) + metroGear(context.state)
            + job::characterFragment(context.state, player) + bank::characterFragment(context.state)
            + quests::characterFragment(context.state));
}

} // namespace

void registerCharacter(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/player/", characterPage);
}

} // namespace quor::practice
