// The hunting club on the Arbat: the orders left, the list of victims page by page with
// their levels, clans and the attack, and the club's report on a fight against a victim.
// The victims are attacked in the alleys (a search by name); the fights are in Fights.cpp.

#include "areas/HuntClub.h"

#include "areas/Areas.h"
#include "areas/Crowd.h"
#include "areas/Layout.h"
#include "areas/StreetMarkup.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"
#include "server/Template.h"

#include <algorithm>

namespace quor::practice {

namespace {

// Throughout these templates, markup that is already built goes into triple braces and plain
// values go into double ones. A new placeholder has to follow the same split.
constexpr std::string_view ClubTemplate = R"(
<h1>Охотничий клуб</h1>
<p class="orders">Можно выполнить заказов: {{orders}}</p>
{{{list}}}
)";

constexpr std::string_view ListLinkTemplate = R"(
<a class="button" href="/huntclub/wanted/">
  <div class="c">Весь список жертв</div>
</a>
)";

constexpr std::string_view ListTemplate = R"(
<h1>Охотничий клуб</h1>
<table class="wanted">
  <tr>
    <th>Жертва</th>
    <th>Заказ</th>
  </tr>
  {{{rows}}}
</table>
<div class="pager">
  {{{pager}}}
</div>
)";

constexpr std::string_view RowTemplate = R"(
<tr>
  <td class="name">{{{user}}}</td>
  <td class="actions">{{{attack}}}</td>
</tr>
)";

constexpr std::string_view ReportTemplate = R"(
<div class="hunt-report">
  <h3>Результат боя №{{id}} <a href="fight/{{id}}/">Охотничий клуб</a></h3>
  <p>Победитель: <b><b>{{winner}}</b> [{{level}}]</b></p>
  <p>{{order}}</p>
</div>
)";

// Joins the club's entry with the street's player of the same nick. When the crowd knows him, his
// level and clan there win over the entry's own; otherwise the entry's values are used, the
// profile link becomes "/player/0/" and he does not count as a resident. Whether he hides is
// always taken from the entry.
std::string row(const GameState &state, const HuntClubState::Victim &victim)
{
    const Opponent *player = state.alley.crowd.findByNick(victim.nick);
    const int level = player ? player->level : victim.level;
    const std::string clan = player ? player->clan : victim.clan;
    const std::string profile = "/player/" + std::to_string(player ? player->id : 0) + "/";
    return html::render(RowTemplate,
        { { "user", street::user(victim.nick, level, clan, player && player->resident, profile) },
            { "attack",
                victim.hides ? std::string("скрывается")
                             : std::string("<a href=\"/alley/\">Атаковать</a>") } });
}

Reply clubPage(PageContext &context)
{
    const HuntClubState &club = context.state.huntClub;
    // With listShown off the link is replaced by an empty string, and listPage then refuses direct
    // visits as well, so the two checks have to stay in step.
    return gamePage(context, "Охотничий клуб",
        html::render(ClubTemplate,
            { { "orders", std::to_string(club.orders) },
                { "list", club.listShown ? html::render(ListLinkTemplate) : std::string() } }));
}

// Pages count from 1, and both callers keep to that: the plain list passes 1 and numberedPage
// turns smaller numbers away. A lower page would give a negative index into victims.
Reply listPage(PageContext &context, int page)
{
    const GameState &state = context.state;
    const HuntClubState &club = state.huntClub;
    if (!club.listShown)
        return Reply::redirect("/huntclub/");
    const int count = int(club.victims.size());
    // Rounds up, so a partly filled last page counts: 25 victims at 10 to a page give (25 + 9) /
    // 10 = 3. An empty list still has one page. perPage must be at least 1, which the huntperpage
    // key enforces.
    const int pages = std::max(1, (count + club.perPage - 1) / club.perPage);
    std::string rows;
    // Page 3 of 25 victims runs from index 20 up to min(25, 30) = 25, showing five rows. Page 4
    // would start at 30, so its table is empty and no number in the pager is marked as current.
    for (int i = (page - 1) * club.perPage; i < std::min(count, page * club.perPage); ++i)
        rows += row(state, club.victims[size_t(i)]);
    std::string pager;
    for (int n = 1; n <= pages; ++n) {
        pager += n == page ? "<span class=\"current\">" + std::to_string(n) + "</span>\n"
                           : "<a href=\"/huntclub/wanted/page/" + std::to_string(n) + "/\">"
                + std::to_string(n) + "</a>\n";
    }
    return gamePage(context, "Охотничий клуб",
        html::render(ListTemplate, { { "rows", rows }, { "pager", pager } }));
}

Reply numberedPage(PageContext &context)
{
    const std::string &path = context.request.path; // "/huntclub/wanted/page/2/"
    // The prefix "/huntclub/wanted/page/" is 22 characters long, and one more is dropped for the
    // closing slash: in the 24 characters of the example, 24 - 23 = 1 is left, the "2".
    const std::string number = path.substr(22, path.size() - 23);
    int page = 0;
    // Text that is no number, or one too big for an int, becomes page 0, which the check below
    // sends to the first page.
    try {
        page = std::stoi(number);
    } catch (...) {
        page = 0;
    }
    // Without the closing slash the slice has lost a digit, so "/page/12" would open page 1; such
    // a path is redirected instead.
    if (page < 1 || path.back() != '/')
        return Reply::redirect("/huntclub/wanted/");
    return listPage(context, page);
}

} // namespace

std::string huntClubPlace()
{
    return "<li><a href=\"/huntclub/\">Охотничий клуб</a></li>";
}

std::string wayToArbat()
{
    return "<p class=\"ways\"><a href=\"/arbat/\">На Арбат</a></p>\n";
}

// Call this once for each finished fight, before its result page is shown: huntClubReport
// recognises a hunt only by the id stored here.
void huntClubFight(GameState &state, const FightRecord &fight)
{
    state.huntClub.fought(fight.opponentNick, fight.id, fight.won);
}

// Gives an empty string for an ordinary fight, so the caller can append the result
// unconditionally. It asks for the fight's id and not for the victim, because a win may already
// have taken him off the list.
std::string huntClubReport(const GameState &state, const FightRecord &fight)
{
    if (!state.huntClub.isHunt(fight.id))
        return {};
    return html::render(ReportTemplate,
        { { "id", std::to_string(fight.id) },
            { "winner", fight.won ? fight.playerNick : fight.opponentNick },
            { "level", std::to_string(fight.won ? fight.playerLevel : fight.opponentLevel) },
            { "order", fight.won ? "Заказ выполнен." : "Жертва ушла." } });
}

void registerHuntClub(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/huntclub/", clubPage);
    router.add(RouteKind::PlayerPage, "GET", "/huntclub/wanted/",
        [](PageContext &context) { return listPage(context, 1); });
    router.add(RouteKind::PlayerPage, "GET", "/huntclub/wanted/page/*", numberedPage);
}

} // namespace quor::practice
