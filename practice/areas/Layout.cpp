#include "areas/Layout.h"

#include "areas/CarRaid.h"
#include "areas/Pipeline.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"
#include "server/Template.h"

namespace quor::practice {

namespace {

constexpr std::string_view FrameTemplate = R"(
<div class="header">
  <span class="logo">Город</span>
</div>
{{{player}}}
{{{raid}}}
<div class="content">
  {{{content}}}
</div>
)";

// Money and ore stand in the titles of their counters ("Монет: 12,345": the game marks
// thousands with a comma), health as current/maximum. The bot follows the menu's links by
// their texts "pers" (the character page), "alley" and "square" (the way to the police).
constexpr std::string_view PlayerTemplate = R"(
<div class="topbar">
  <span class="money" title="Монет: {{money}}">{{money}}</span>
  <span class="ore" title="Руды: {{ore}}">{{ore}}</span>
  <span class="life">
    Жизни:
    <span id="currenthp">{{hp}}</span>/<span id="maxhp">{{maxhp}}</span>
  </span>
</div>
<div class="menu">
  <a href="/">Главная</a>
  <a href="/player/">pers</a>
  <a href="/alley/">alley</a>
  <a href="/square/">square</a>
  {{{tverskaya}}}
  <a href="/logout">Выход</a>
</div>
)";

std::string playerBar(const Account &player)
{
    return html::render(PlayerTemplate,
        { { "money", html::thousands(player.money) }, { "ore", std::to_string(player.ore) },
            { "hp", std::to_string(player.hp) }, { "maxhp", std::to_string(player.maxHp) },
            { "tverskaya", pipeline::menuLink() } });
}

} // namespace

Reply gamePage(const PageContext &context, const std::string &title, const std::string &content)
{
    const std::string body = html::render(FrameTemplate,
        { { "player", context.player ? playerBar(*context.player) : std::string() },
            { "raid", raidDayTaxi(context.state) }, { "content", content } });
    return Reply::html(html::document(title, body));
}

} // namespace quor::practice
