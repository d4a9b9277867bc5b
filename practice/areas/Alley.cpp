// The alleys, the street-fight area: the rest after a fight (or the patrol running), the
// search forms, the patrol's offer, the opponent offered with both fighters'
// characteristics, "search again", and the answers for a player without money, one busy
// at work, and a search by name that finds nobody.
// The attack and its result are in Fights.cpp.

#include "areas/Areas.h"
#include "areas/HuntClub.h"
#include "areas/Layout.h"
#include "areas/Patrol.h"
#include "areas/StreetMarkup.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"

#include <charconv>

namespace quor::practice {

namespace {

const char *const notFound = "Вы искали, но смогли найти только рваное чучело.";
const char *const noMoney = "Без денег много не навоюешь. Заработайте немного и возвращайтесь.";

// Whatever is not "job" counts as the metro; search() splits the link's address the same way, so a
// new kind of work needs both places changed.
const char *workTitle(const std::string &work)
{
    return work == "job" ? "ШаурБургерс" : "Метро";
}

// Builds the forms that post to the search routes of registerAlley(). Each button names its form
// by selector in the sendForm() call, so a form's id and that selector have to change together.
std::string searchForms(const GameState &state)
{
    std::string forms
        = "<div class=\"search\">\n"
          "  <h2>Поиск противника</h2>\n"
          "  <form id=\"searchForm\" action=\"/alley/search/\" method=\"post\">\n"
          "    <select name=\"type\">\n"
          "      <option value=\"equal\">Искать равных</option>\n"
          "      <option value=\"weak\">Искать слабых</option>\n"
          "      <option value=\"strong\">Искать сильных</option>\n"
          "    </select>\n"
          "    <input type=\"image\" name=\"do_search\" src=\"/img/search.png\" alt=\"Искать\">\n"
          "  </form>\n"
        + street::indented(street::button("sendForm('#searchForm', this, 'Поиск...')", "Искать"), 2)
        + "</div>\n";
    // Without `major` a sentence stands in for the form. searchByLevel() tests the flag again,
    // because a POST can arrive without the form having been shown.
    if (state.alley.major)
        forms
            += "<div class=\"search-level\">\n"
               "  <h2>Поиск по приметам</h2>\n"
               "  <form id=\"searchLevelForm\" action=\"/alley/search/level/\" method=\"post\">\n"
               "    <label>Уровень от <input type=\"text\" name=\"minlevel\" value=\"1\"></label>\n"
               "    <label>до <input type=\"text\" name=\"maxlevel\" value=\"99\"></label>\n"
               "    <input type=\"image\" name=\"do_search\" src=\"/img/search.png\" "
               "alt=\"Искать\">\n"
               "  </form>\n"
            + street::indented(street::button("sendForm('#searchLevelForm', this)", "Искать"), 2)
            + "</div>\n";
    else
        forms += "<p class=\"search-level\">Поиск по приметам — только для мажоров.</p>\n";
    forms
        += "<div class=\"search-name\">\n"
           "  <h2>Поиск по имени</h2>\n"
           "  <form id=\"searchNameForm\" action=\"/alley/search/name/\" method=\"post\">\n"
           "    <input type=\"text\" name=\"nick\">\n"
           "    <input type=\"image\" name=\"name_search\" src=\"/img/search.png\" alt=\"Найти\">\n"
           "  </form>\n"
        + street::indented(street::button("sendForm('#searchNameForm', this)", "Найти"), 2)
        + "</div>\n";
    return forms;
}

// The alleys' page: the rest (or the search forms), a notice, the patrol's offer. The
// rest and a running patrol count down in the title and on the page, except on the
// redesigned pages (the fault "layout"), which only say that they run.
Reply alleyPage(PageContext &context, const std::string &notice = {})
{
    GameState &state = context.state;
    const double now = state.clock.now();
    // With restOnVisit set, building this page starts a rest when none is running. A running rest
    // is not prolonged: at 300, the first visit starts a rest of 300, later ones show what is left
    // of it, and the first visit after its end starts another. This comes before `rest` is read,
    // so the visit that starts the rest already shows it.
    if (state.restOnVisit > 0 && state.cooldowns.remaining("rest", now) == 0)
        state.cooldowns.start("rest", static_cast<double>(state.restOnVisit), now);

    const long long rest = state.cooldowns.remaining("rest", now);
    std::string content = "<h1>Закоулки</h1>\n" + street::wantedBar(*context.player);
    if (!notice.empty())
        content += notice;
    const bool countdowns = !context.redesigned;
    // A running patrol goes before the rest: the page ends here, without the rest line, the search
    // forms or a new patrol offer.
    if (const long long patrolling = patrol::left(state); patrolling > 0) {
        content += patrol::runningBlock(state, countdowns) + street::script(state.clock.speed());
        return gamePage(context,
            countdowns ? street::countdownTitle(patrolling, "Закоулки") : "Закоулки", content);
    }
    if (rest > 0 && countdowns)
        content += "<p class=\"rest\">Отдохните после драки: "
            + html::timer(rest, state.clock.speed()) + "</p>\n";
    else if (rest > 0)
        content += "<p class=\"rest\">Вы отдыхаете после драки.</p>\n";
    else
        content += searchForms(state);
    if (state.alley.patrolOffered)
        content += patrol::offer(state);
    content += wayToArbat();
    content += street::script(state.clock.speed());
    // The title counts down under the same condition as the rest line above, so the two agree.
    return gamePage(context,
        rest > 0 && countdowns ? street::countdownTitle(rest, "Закоулки") : "Закоулки", content);
}

// Escapes its text, so a notice that contains markup, like the one with the work link in search(),
// has to be passed to alleyPage() ready-made.
std::string paragraph(const std::string &text)
{
    return "<p class=\"notice\">" + html::escape(text) + "</p>\n";
}

// A fighter's block: the user line and the seven characteristics.
std::string fighter(
    const char *side, const std::string &user, const std::array<int, CharacteristicCount> &stats)
{
    return std::string("  <div class=\"") + side + "\">\n    " + user + "\n"
        + street::characteristics(stats, 4) + "  </div>\n";
}

// Shows the player beside the opponent and a form that posts the opponent's id to the attack. It
// changes no state itself: search() has stored the same id in the player's offer before calling
// it. The "again" link carries no parameters, so searchAgain() depends on what that offer
// remembers.
Reply offerPage(PageContext &context, const Opponent &opponent)
{
    const Account &player = *context.player;
    std::string content = "<h1>Закоулки</h1>\n<div class=\"opponents\">\n"
        + fighter(
            "fighter1", street::user(player.nick, player.level, {}, true, "/player/"), player.stats)
        + "  <div class=\"versus\">против</div>\n"
        + fighter("fighter2",
            street::user(opponent.nick, opponent.level, opponent.clan, opponent.resident,
                "/player/" + std::to_string(opponent.id) + "/"),
            opponent.stats)
        + "</div>\n"
          "<form id=\"attackForm\" action=\"/alley/attack/\" method=\"post\">\n"
          "  <input type=\"hidden\" name=\"player\" value=\""
        + std::to_string(opponent.id)
        + "\">\n"
          "  <input type=\"image\" name=\"do_attack\" src=\"/img/attack.png\" alt=\"Напасть\">\n"
          "</form>\n<div class=\"actions\">\n"
        + street::indented(street::button("alleyAttack(this)", "Напасть!"), 2)
        + "  <a class=\"again\" href=\"/alley/search/again/\">Искать другого</a>\n</div>\n"
        + street::script(context.state.clock.speed());
    return gamePage(context, "Выбор противника", content);
}

// Reads a form field as a whole decimal number, or gives `fallback`. from_chars() skips no spaces
// and stops at the first foreign character, so "12" gives 12, while an empty field, "12a", " 5"
// and a number too large for int give the fallback. A minus sign is accepted: "-3" gives -3.
int levelField(const Request &request, const char *name, int fallback)
{
    const std::string text = request.param(name);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return fallback;
    return value;
}

// Every search: the answers that come instead of an opponent, then the opponent.
Reply search(PageContext &context, SearchKind kind, int minLevel = 1, int maxLevel = 99)
{
    GameState &state = context.state;
    Account &player = *context.player;
    const double now = state.clock.now();
    // The order decides which answer a player gets when several apply: rest or patrol, then work,
    // then money, so someone at work without money reads about the work. These answers return
    // before the offer is touched, which leaves the previous opponent and search as they were.
    if (state.cooldowns.remaining("rest", now) > 0 || patrol::left(state) > 0)
        return alleyPage(context);
    if (const long long work = state.cooldowns.remaining("work", now); work > 0) {
        const std::string where = state.alley.work == "job" ? "/shaurburgers/" : "/metro/";
        return alleyPage(context,
            "<p class=\"notice\">Вы заняты работой и не можете сейчас драться. "
            "<a id=\"timeout\" href=\""
                + where + "\">" + workTitle(state.alley.work)
                + (context.redesigned ? std::string()
                                      : ": " + html::timer(work, state.clock.speed()))
                + "</a></p>\n");
    }
    if (player.money <= 0)
        return alleyPage(context, paragraph(noMoney));

    // A reference, so the writes below stay in the game's state. The opponent is cleared first: a
    // name search that finds nobody then leaves 0 and not the opponent of the search before.
    Offer &offer = state.alley.offers[*context.playerIndex];
    offer.opponent = 0;
    // A name search returns before the kind and the levels are stored, so it is not what "search
    // again" repeats: after a search for weaker opponents and then one by name, the link looks for
    // a weaker one again.
    if (kind == SearchKind::Name) {
        const std::string nick = context.request.param("nick");
        // The player's own nick counts as nobody found, so no one is offered a fight with
        // themselves.
        const Opponent *found = nick == player.nick ? nullptr : state.alley.crowd.findByNick(nick);
        if (!found)
            return alleyPage(context, paragraph(notFound));
        offer.opponent = found->id;
        return offerPage(context, *found);
    }
    // Kept for searchAgain(). A search by type stores the default levels 1 and 99, so bounds from
    // an earlier search by level do not linger.
    offer.kind = kind;
    offer.minLevel = minLevel;
    offer.maxLevel = maxLevel;
    offer.searched = true;
    const Opponent &found = state.alley.crowd.next(kind, player.level, minLevel, maxLevel);
    offer.opponent = found.id;
    return offerPage(context, found);
}

// Only "weak" and "strong" are told apart; any other value of the field searches for equals.
Reply searchByType(PageContext &context)
{
    const std::string type = context.request.param("type");
    const SearchKind kind = type == "weak" ? SearchKind::Weaker
        : type == "strong"                 ? SearchKind::Stronger
                                           : SearchKind::Equal;
    return search(context, kind);
}

// A player without `major` gets the plain alleys' page and no search is made. A field that is not
// a number falls back to the form's own preset, so "abc" to "20" searches levels 1 to 20.
Reply searchByLevel(PageContext &context)
{
    if (!context.state.alley.major)
        return alleyPage(context);
    return search(context, SearchKind::LevelRange, levelField(context.request, "minlevel", 1),
        levelField(context.request, "maxlevel", 99));
}

// Repeats the last search by type or by level with its stored bounds, passing through all the
// checks of search() again. Before any such search, even after one by name, it looks for an equal
// opponent.
Reply searchAgain(PageContext &context)
{
    const Offer offer = context.state.alley.offers[*context.playerIndex];
    if (!offer.searched)
        return search(context, SearchKind::Equal);
    return search(context, offer.kind, offer.minLevel, offer.maxLevel);
}

} // namespace

// Connects the alleys' addresses to the functions above. alleyPage() and search() take further
// parameters, and default arguments do not count when a function is passed as a handler, so
// lambdas wrap them. "Search again" is a GET because the page offers it as a link, though it
// changes the stored offer like the POST searches.
void registerAlley(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/alley/",
        [](PageContext &context) { return alleyPage(context); });
    router.add(RouteKind::PlayerPage, "POST", "/alley/search/", searchByType);
    router.add(RouteKind::PlayerPage, "POST", "/alley/search/level/", searchByLevel);
    router.add(RouteKind::PlayerPage, "POST", "/alley/search/name/",
        [](PageContext &context) { return search(context, SearchKind::Name); });
    router.add(RouteKind::PlayerPage, "GET", "/alley/search/again/", searchAgain);
    // patrol::send() runs before alleyPage() is entered, so the page is built from the state it
    // leaves and shows its answer as the notice.
    router.add(RouteKind::PlayerPage, "POST", "/alley/patrol/",
        [](PageContext &context) { return alleyPage(context, patrol::send(context)); });
}

} // namespace quor::practice
