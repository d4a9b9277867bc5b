// The oil pipeline on Tverskaya street: the street's page, the pipeline with its 16
// valves (a tick on each one passed) and the bribe-taker of the next one, the pipeline's
// rest after every fight with the offer to attack at once for honey, and the fight's
// result page.

#include "areas/Pipeline.h"

#include "areas/Areas.h"
#include "areas/Layout.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"
#include "server/Template.h"

#include <numeric>

namespace quor::practice {

namespace {

constexpr std::string_view StreetTemplate = R"(
<h1>Тверская</h1>
<ul class="places">
  <li><a href="/neft/">Нефтепровод</a></li>
</ul>
)";

// The one empty form serves both buttons: neftAttack() submits it as it stands, neftHurry() points
// it to the other address first. The notice, valves and next values arrive as finished markup.
constexpr std::string_view PipelineTemplate = R"(
<h1>Нефтепровод</h1>
{{{notice}}}
<p class="about">Взяточники перекрыли нефтепровод: за каждым вентилем стоит свой.</p>
<ol class="pipeline">
  {{{valves}}}
</ol>
{{{next}}}
<form id="neft-form" action="/neft/attack/" method="post">
</form>
<script>
  function neftAttack() {
    document.getElementById('neft-form').submit();
  }
  function neftHurry() {
    var form = document.getElementById('neft-form');
    form.action = '/neft/hurry/';
    form.submit();
  }
</script>
)";

// The button calls neftAttack(), which PipelineTemplate defines, so this block works only inside
// that page.
constexpr std::string_view BribeTakerTemplate = R"(
<div class="bribe-taker">
  <h2>Вентиль {{valve}}</h2>
  <p>Вентиль охраняет {{name}} <span class="level">[{{level}}]</span>. Сумма характеристик: {{sum}}.</p>
  <div class="button" onclick="neftAttack();">
    <div class="c">Напасть</div>
  </div>
</div>
)";

// The offer to attack at once names its price after "сразу - ".
constexpr std::string_view RestTemplate = R"(
<div class="rest">
  <p>Следующий взяточник появится через {{{timer}}}</p>
  <div class="button" onclick="neftHurry();">
    <div class="c">Напасть сразу - {{honey}} меда</div>
  </div>
</div>
)";

// The winner's nick and level stand in a bold run right after "Победитель: ".
constexpr std::string_view ResultTemplate = R"(
<h1>Бой с взяточником</h1>
<div class="fight-log">
  <p>{{player}} нападает на {{bribe}} у вентиля {{valve}}.</p>
  <p>{{winner}} берёт верх.</p>
</div>
<div class="winner">Победитель: <b><b>{{winner}}</b> <span class="level">[{{level}}]</span></b></div>
{{{loot}}}
<p><a href="/neft/">Вернуться к нефтепроводу</a></p>
)";

// Valves are passed in order, so one number describes them all. With passed = 3, items 1 to 3
// carry the tick, with icon classes pulp1 to pulp3, and items 4 to 16 are plain.
std::string valveList(int passed)
{
    std::string list;
    for (int valve = 1; valve <= PipelineState::Valves; ++valve) {
        const std::string n = std::to_string(valve);
        list += valve <= passed ? "<li class=\"valve\"><i class=\"icon-ok-tick pulp" + n
                + "\"></i>Вентиль " + n + "</li>\n"
                                : "<li class=\"valve\">Вентиль " + n + "</li>\n";
    }
    // Drops the last line break, since the template brings its own. The list has an item for each
    // of the 16 valves, so it is not empty here.
    list.pop_back();
    return list;
}

// Chooses the block below the valves: nothing for a player under MinLevel or after the last valve,
// the offer for honey during the rest, otherwise the bribe-taker. In the two empty cases notice()
// sets a line of its own, so the page still tells the player why there is no button.
std::string nextBribeTaker(const GameState &state, const Account &player)
{
    const PipelineState &neft = state.pipeline;
    if (player.level < PipelineState::MinLevel || neft.passed >= PipelineState::Valves)
        return {};
    const long long rest = state.cooldowns.remaining("neft", state.clock.now());
    if (rest > 0)
        return html::render(RestTemplate,
            { { "timer", html::timer(rest, state.clock.speed()) },
                { "honey", std::to_string(PipelineState::HurryHoney) } });
    // The same numbers that fight() compares with the player's. With the default settings and
    // passed = 3, each characteristic is 10 + 3 * 2 = 16 and the sum shown is 7 * 16 = 112.
    const std::array<int, 7> stats = neft.bribeTakerStats();
    const int valve = neft.passed + 1;
    return html::render(BribeTakerTemplate,
        { { "valve", std::to_string(valve) }, { "name", PipelineState::bribeTakerName(valve) },
            { "level", std::to_string(player.level + 1) },
            { "sum", std::to_string(std::accumulate(stats.begin(), stats.end(), 0LL)) } });
}

// A closed or finished pipeline replaces the given text, and the level is tested first. The line
// is escaped here because the template takes the result as markup; an empty line gives no
// paragraph at all.
std::string notice(const GameState &state, const Account &player, const std::string &text)
{
    std::string line = text;
    if (player.level < PipelineState::MinLevel)
        line = "Нефтепровод открыт с " + std::to_string(PipelineState::MinLevel) + " уровня.";
    else if (state.pipeline.passed >= PipelineState::Valves)
        line = "Все вентили пройдены. Нефть течет!";
    return line.empty() ? std::string() : "<p class=\"notice\">" + html::escape(line) + "</p>";
}

Reply pipelinePage(PageContext &context, const std::string &text = {})
{
    const GameState &state = context.state;
    const Account &player = *context.player;
    return gamePage(context, "Нефтепровод",
        html::render(PipelineTemplate,
            { { "notice", notice(state, player, text) },
                { "valves", valveList(state.pipeline.passed) },
                { "next", nextBribeTaker(state, player) } }));
}

Reply attack(PageContext &context)
{
    GameState &state = context.state;
    Account &player = *context.player;
    const double now = state.clock.now();
    // Repeats the conditions under which nextBribeTaker() shows no attack button, because a POST
    // can arrive from a page drawn earlier. fight() does not test them itself.
    if (player.level < PipelineState::MinLevel || state.pipeline.passed >= PipelineState::Valves
        || state.cooldowns.remaining("neft", now) > 0)
        return Reply::redirect("/neft/");
    const BribeFight &fight = state.pipeline.fight(player, state.cooldowns, now);
    // The result has an address of its own, so reloading it shows the stored fight and does not
    // start another.
    return Reply::redirect("/neft/fight/" + std::to_string(fight.id) + "/");
}

// Trades honey for the end of the rest. It starts no fight itself: back on "/neft/" the
// bribe-taker's block appears, and its button sends the attack.
Reply hurry(PageContext &context)
{
    GameState &state = context.state;
    // With no rest running there is nothing to buy, so a form sent a second time after the rest
    // has ended takes no more honey.
    if (state.cooldowns.remaining("neft", state.clock.now()) == 0)
        return Reply::redirect("/neft/");
    if (state.job.honey < PipelineState::HurryHoney)
        return pipelinePage(context, "Не хватает меда.");
    state.job.honey -= PipelineState::HurryHoney;
    // A countdown of 0 seconds replaces the running one, which ends the rest.
    state.cooldowns.start("neft", 0, state.clock.now());
    return Reply::redirect("/neft/");
}

// Shows a fight from its stored record without working anything out again, so nick and levels stay
// those of the moment of the fight even if the player has risen since.
Reply resultPage(PageContext &context)
{
    const std::string &path = context.request.path; // "/neft/fight/9001/"
    const std::string number = path.substr(std::string("/neft/fight/").size());
    int id = 0;
    // Accepts one to eight digits and a closing slash: "9001/" gives 9001, while "/", "9001" and
    // "90x1/" leave id at 0. The length limit keeps std::stoi within the range of int.
    if (number.size() >= 2 && number.size() < 10 && number.back() == '/'
        && number.find_first_not_of("0123456789") == number.size() - 1)
        id = std::stoi(number);
    const auto &fights = context.state.pipeline.fights;
    // find() leaves the map alone for an unknown number, where operator[] would add an empty
    // fight. Numbers start at 9001, so 0 finds nothing, and neither does a fight already dropped
    // from the map.
    const auto it = fights.find(id);
    if (it == fights.end())
        return gamePage(context, "Бой", "<h1>Бой</h1>\n<p>Такого боя не было.</p>");
    const BribeFight &fight = it->second;
    // A defeat brings no money, so its page has no loot line.
    const std::string loot = fight.won
        ? "<div class=\"loot\">Отнято у взяточника: <span class=\"tugriki\">"
            + html::thousands(fight.money) + "</span> монет.</div>"
        : std::string();
    return gamePage(context, "Бой с взяточником",
        html::render(ResultTemplate,
            { { "player", fight.playerNick }, { "bribe", fight.bribeTaker },
                { "valve", std::to_string(fight.valve) },
                { "winner", fight.won ? fight.playerNick : fight.bribeTaker },
                { "level", std::to_string(fight.won ? fight.playerLevel : fight.bribeLevel) },
                { "loot", loot } }));
}

} // namespace

std::string pipeline::menuLink()
{
    return "<a href=\"/tverskaya/\">Тверская</a>";
}

void registerPipeline(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/tverskaya/", [](PageContext &context) {
        return gamePage(context, "Тверская", html::render(StreetTemplate));
    });
    // The lambda is needed because pipelinePage has a second parameter, and its default value does
    // not count when the function itself is passed as a handler.
    router.add(RouteKind::PlayerPage, "GET", "/neft/",
        [](PageContext &context) { return pipelinePage(context); });
    router.add(RouteKind::PlayerPage, "POST", "/neft/attack/", attack);
    router.add(RouteKind::PlayerPage, "POST", "/neft/hurry/", hurry);
    router.add(RouteKind::PlayerPage, "GET", "/neft/fight/*", resultPage);
}

} // namespace quor::practice
