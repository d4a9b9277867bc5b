// The metro: the hall, the ore search with its countdown (game time), the chance shown at
// its end, the dig, the rats (the welcome without a rat hidden by its style when one
// shows), the rat hunt, and the event in which everything breaks. The page's script
// (/js/metro.js) runs the countdown and, at its end, puts in what the search found.

#include "areas/Metro.h"
#include "areas/Areas.h"
#include "areas/Layout.h"
#include "areas/StreetMarkup.h"
#include "areas/Thimbles.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"

#include <cstdio>

namespace quor::practice {

namespace {

using Phase = MetroState::Phase;
using Find = MetroState::Find;

// Builds a form whose only control is an image input, which the page script's send() looks up and
// clicks to submit. Both arguments go into the markup unescaped, so pass only fixed strings.
std::string form(const std::string &id, const std::string &action)
{
    return "<form id=\"" + id + "\" action=\"" + action
        + "\" method=\"post\">\n  <input type=\"image\" name=\"do\" src=\"/img/go.png\" "
          "alt=\"\">\n</form>\n";
}

// Pairs the form with a visible button that calls a function of the page script. That function
// ignores its argument and finds the form by id, so formId must match the id used in /js/metro.js;
// on a mismatch send() returns without doing anything.
std::string button(const std::string &function, const std::string &label, const std::string &formId,
    const std::string &action)
{
    return form(formId, action) + street::button(function + "(this)", label);
}

std::string workButton()
{
    return button("metroWork", "Искать руду", "workForm", "/metro/work/");
}

std::string ratSearchButton()
{
    return button("metroSearchRat", "Охотиться на крысомах", "ratSearchForm", "/metro/rat/search/");
}

// Has its own form id and route because the script tells metroLeave2 from metroLeave, yet both
// routes end in leave().
std::string ratLeaveButton()
{
    return button("metroLeave2", "Убежать", "ratLeaveForm", "/metro/rat/leave/");
}

std::string leaveButton()
{
    return button("metroLeave", "Подняться наверх", "leaveForm", "/metro/leave/");
}

// What a finished search shows; the script fetches the same from /metro/result/.
std::string result(const MetroState &metro)
{
    std::string markup;
    // The notice is only read here, not cleared, so a repeated request in the tunnel can show it
    // again; metroPage clears it in the hall.
    if (!metro.notice.empty())
        markup += metro.notice + "\n";
    // Broken drops the notice and offers only the way out. Only Tunnel goes on to the find; in the
    // hall or during a running search the answer is the notice alone, so an early request does not
    // reveal what was drawn.
    switch (metro.phase) {
    case Phase::Broken:
        return "<h1>Все сломалось!</h1>\n<p>Крепь рухнула, фонари погасли.</p>\n"
               "<a href=\"/metro/slip/\">Улизнуть, пока не заметили</a>\n";
    case Phase::Tunnel:
        break;
    default:
        return markup;
    }
    switch (metro.find) {
    case Find::Chance:
        return markup + "<p class=\"chance\">Шанс найти руду в этом месте: <b id=\"ore_chance\">"
            + std::to_string(metro.chance) + "%</b></p>\n"
            + button("metroDig", "Копать", "digForm", "/metro/dig/") + leaveButton();
    case Find::Rat:
        return markup + "<div class=\"rat\">\n  <p>Крысомаха <span id=\"ratlevel\">"
            + std::to_string(metro.ratLevel) + "</span> уровня!</p>\n</div>\n"
            + button("metroAttackRat", "Напасть", "ratAttackForm", "/metro/rat/attack/")
            + ratLeaveButton();
    case Find::Nothing:
        // No rat level and no notice means there is nothing to report but an empty hunt, so
        // another hunt is offered. Otherwise the notice, if there is one, is followed by the ore
        // search button.
        if (metro.ratLevel == 0 && metro.notice.empty())
            return "<p class=\"norat\">Вы долго бродили по темным коридорам, но так и не смогли "
                   "найти крысомаху.</p>\n"
                + ratSearchButton() + ratLeaveButton();
        return markup + workButton() + leaveButton();
    case Find::Break:
        break;
    }
    return markup;
}

// The phase has to be tested along with the find: a find is drawn when the search starts, so
// testing it alone would give the rat away during the countdown.
bool ratShown(const MetroState &metro)
{
    return metro.phase == Phase::Tunnel && metro.find == Find::Rat;
}

Reply metroPage(PageContext &context)
{
    GameState &state = context.state;
    MetroState &metro = state.metro;
    const double now = state.clock.now();
    const long long work = state.cooldowns.remaining("work", now);
    // Busy in the metro by the scenario: an ore search of that length.
    if (metro.phase == Phase::Hall && work > 0 && state.alley.work == "metro") {
        // The cooldown already runs, so the fields are filled in without startSearch, and the find
        // is set to Chance instead of being drawn. Leaving Hall keeps the next page load from
        // entering this block and drawing another chance.
        metro.searchesLeft = metro.searchesPerDescent;
        metro.phase = Phase::Searching;
        metro.find = Find::Chance;
        metro.chance = metro.draw(metro.chanceLow, metro.chanceHigh);
        metro.searchLength = work;
    }
    metro.catchUp(state.cooldowns, now);
    // Read again after catchUp, which is handed the cooldowns and may change them.
    const long long left = state.cooldowns.remaining("work", now);
    const double speed = state.clock.speed();

    std::string content = "<h1>Метро</h1>\n";
    // The rat's block of the page hides the welcome without a rat.
    content += ratShown(metro) ? "<div style=\"display: none\" id=\"welcome-no-rat\">"
                               : "<div id=\"welcome-no-rat\">";
    content += "Крысомах поблизости не видно.</div>\n";
    std::string title = "Метро";
    // The redesigned pages (the fault "layout") show the search without its countdown:
    // neither the title's "[hh:mm:ss]" nor the timer element.
    const bool countdowns = !context.redesigned;
    switch (metro.phase) {
    case Phase::Hall:
        content += metro.notice + (metro.notice.empty() ? "" : "\n") + workButton()
            + ratSearchButton() + monyaCorner(state); // the thimble man's corner of the hall
        // Cleared once it is in the page, so reloading the hall does not repeat it.
        metro.notice.clear();
        break;
    case Phase::Searching:
    case Phase::RatSearching: {
        const bool rat = metro.phase == Phase::RatSearching;
        content += std::string("<p class=\"search\">") + (rat ? "Охота на крысомах" : "Поиск руды");
        if (countdowns) {
            title = street::countdownTitle(left, "Метро");
            // The title form is "[hh:mm:ss]", so substr(1, 8) takes the time without its brackets:
            // 125 seconds give "[00:02:05]" and then "00:02:05".
            content += ": <span id=\"metrodig\" class=\"value\" timer=\"" + std::to_string(left)
                + "\">" + street::countdownTitle(left, "").substr(1, 8) + "</span></p>\n";
        } else {
            // Without the metrodig element the script stops before its countdown, so the find
            // appears only when the page is loaded again after the search.
            content += " идёт.</p>\n";
        }
        // The script replaces the contents of metro-result without checking that the element
        // exists, so it must be present during a search. The level and the chance stay empty until
        // then.
        content += std::string("<div id=\"metro-result\">\n")
            + (rat ? "  <p class=\"rat\">Крысомаха <span id=\"ratlevel\"></span></p>\n"
                   : "  <p class=\"chance\">Шанс найти руду в этом месте: <b "
                     "id=\"ore_chance\"></b></p>\n")
            + "</div>\n";
        break;
    }
    case Phase::Tunnel:
        if (countdowns) {
            // A timer of -1 makes the script stop before its countdown; with 0 it would ask for
            // the result again.
            title = street::countdownTitle(0, "Метро");
            content += "<p class=\"search\"><span id=\"metrodig\" class=\"value\" timer=\"-1\">"
                       "00:00:00</span></p>\n";
        }
        content += "<div id=\"metro-result\">\n" + street::indented(result(metro), 2) + "</div>\n";
        break;
    case Phase::Broken:
        // The title stands still at the moment of the breakdown: a search of 300 seconds gives
        // 150, shown as 00:02:30.
        if (countdowns)
            title = street::countdownTitle(metro.breakLeft(), "Метро");
        content += "<div id=\"metro-result\">\n" + street::indented(result(metro), 2) + "</div>\n";
        break;
    }
    // The buttons' functions, and the countdown of a running search.
    char factor[32];
    std::snprintf(factor, sizeof factor, "%g", speed);
    // The break point is sent only for an ore search that will break. The script compares it with
    // the seconds left, so for a 300-second search it asks for the result once 150 or fewer
    // remain. Without the attribute it uses -1 and counts down to zero.
    content += std::string("<script src=\"/js/metro.js\" data-speed=\"") + factor + "\""
        + (countdowns && metro.phase == Phase::Searching && metro.find == Find::Break
                ? " data-break-at=\"" + std::to_string(metro.breakLeft()) + "\""
                : std::string())
        + "></script>\n";
    return gamePage(context, title, content);
}

// The script's question at the countdown's end: the search is over, what did it find?
Reply resultFragment(PageContext &context)
{
    GameState &state = context.state;
    // Passing true ends the search on the script's word, since the browser's countdown can reach
    // its end slightly before the server's clock does.
    state.metro.catchUp(state.cooldowns, state.clock.now(), true);
    std::string markup = result(state.metro);
    // The script looks for this marker to hide the welcome on a page that is already open. A full
    // page load needs no marker, because metroPage writes the hiding style itself.
    if (ratShown(state.metro))
        markup = "<div class=\"rat-found\"></div>\n" + markup;
    return Reply::html(markup);
}

using Action = void (*)(GameState &, Account &);

// Wraps an action as a handler. Catching up first lets the action test the current phase, not the
// one left by the last request. An action refused in the wrong phase changes nothing, and the
// redirect then shows the state as it is; it also keeps a reload from posting again.
PageHandler action(Action act)
{
    return [act](PageContext &context) {
        GameState &state = context.state;
        state.metro.catchUp(state.cooldowns, state.clock.now());
        act(state, *context.player);
        return Reply::redirect("/metro/");
    };
}

void startSearch(GameState &state, bool rat)
{
    MetroState &metro = state.metro;
    // From the hall either search may start. In the tunnel an ore search is refused while a rat
    // stands there, and a hunt may start only after a search that found nothing: after a shown
    // chance, work passes and a hunt does not.
    const bool free = metro.phase == Phase::Hall
        || (metro.phase == Phase::Tunnel && metro.find != Find::Rat && !rat)
        || (metro.phase == Phase::Tunnel && metro.find == Find::Nothing && rat);
    // The "work" cooldown is shared with the alleys and the job, so even a player in the hall may
    // be busy.
    if (!free || state.cooldowns.remaining("work", state.clock.now()) > 0)
        return;
    // metroPage relies on this label to recognise a running "work" cooldown as the metro's.
    state.alley.work = "metro";
    metro.startSearch(rat, state.cooldowns, state.clock.now());
}

void dig(GameState &state, Account &player)
{
    MetroState &metro = state.metro;
    if (metro.phase != Phase::Tunnel || metro.find != Find::Chance)
        return;
    const long long ore = metro.dig(player);
    // The pick matters here only for the wording when no ore was found.
    metro.notice = ore > 0
        ? "<p class=\"success\">Раскопка была успешной, найдено <span class=\"ore\"><i "
          "class=\"icon\"></i>"
            + std::to_string(ore) + "</span> руды.</p>"
        : std::string(metro.pick ? "<p class=\"fail\">Вы копали долго, но ничего не нашли.</p>"
                                 : "<p class=\"fail\">Без кирки здесь не покопаешь.</p>");
}

void ratFight(GameState &state, Account &player)
{
    MetroState &metro = state.metro;
    if (metro.phase != Phase::Tunnel || metro.find != Find::Rat)
        return;
    // No chance is involved, and a tie goes to the player: level 5 beats a rat of level 5 and
    // loses to one of level 6. Losing takes nothing from the player here.
    const bool won = player.level >= metro.ratLevel;
    if (won)
        player.ore += 1;
    metro.notice = won ? "<p class=\"win\">Вы победили крысомаху и нашли руду.</p>"
                       : "<p class=\"lose\">Крысомаха оказалась сильнее.</p>";
    // Won or lost, the player is back in the hall, where metroPage shows the notice once.
    metro.phase = Phase::Hall;
}

// Works only between searches, so a running search or a breakdown cannot be left this way.
void leave(GameState &state, Account &)
{
    MetroState &metro = state.metro;
    if (metro.phase == Phase::Tunnel)
        metro.phase = Phase::Hall;
}

// The way out of a breakdown. It is reached by a plain link, hence its GET route.
void slip(GameState &state, Account &)
{
    if (state.metro.phase == Phase::Broken)
        state.metro.phase = Phase::Hall;
}

} // namespace

void registerMetro(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/metro/", metroPage);
    router.add(RouteKind::PlayerPage, "GET", "/metro/result/", resultFragment);
    router.add(RouteKind::PlayerPage, "POST", "/metro/work/",
        action([](GameState &state, Account &) { startSearch(state, false); }));
    router.add(RouteKind::PlayerPage, "POST", "/metro/rat/search/",
        action([](GameState &state, Account &) { startSearch(state, true); }));
    router.add(RouteKind::PlayerPage, "POST", "/metro/dig/", action(dig));
    router.add(RouteKind::PlayerPage, "POST", "/metro/leave/", action(leave));
    router.add(RouteKind::PlayerPage, "POST", "/metro/rat/leave/", action(leave));
    router.add(RouteKind::PlayerPage, "POST", "/metro/rat/attack/", action(ratFight));
    router.add(RouteKind::PlayerPage, "GET", "/metro/slip/", action(slip));
    // While a search runs the character's page is the metro's.
    router.addPlayerGate([](PageContext &context) -> std::optional<Reply> {
        // The gate does not catch up, so the phase may still say Searching after the time has run
        // out; the cooldown test then lets the character page through. Returning nullopt leaves
        // the request to its usual handler.
        GameState &state = context.state;
        const MetroState::Phase phase = state.metro.phase;
        if (context.request.path != "/player/"
            || (phase != Phase::Searching && phase != Phase::RatSearching)
            || state.cooldowns.remaining("work", state.clock.now()) == 0)
            return std::nullopt;
        return Reply::redirect("/metro/");
    });
    registerMetroShop(router);
    registerMetroScript(router);
}

} // namespace quor::practice
