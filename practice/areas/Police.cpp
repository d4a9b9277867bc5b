// The square with the way to the police, the police page with the fine (the bot's bribe)
// and the connections, and the jail: while it lasts, every player page but the police's
// and a fight's result leads to the police page with the countdown in its title.

#include "areas/Areas.h"
#include "areas/Bank.h"
#include "areas/Job.h"
#include "areas/Layout.h"
#include "areas/Metro.h"
#include "areas/StreetMarkup.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"

#include <ctime>

namespace quor::practice {

namespace {

// Serves the square and the police page, takes the fine and keeps a jailed player on the police
// page. Jail is nothing but time left on the cooldown "jail", read through jailLeft by the page,
// the fine and the gate, so release comes with the game clock and needs no further step.
// policePage also answers the fine's form: payFine changes the account first and then renders the
// page with a notice, so the page already shows the new wanted level.
long long jailLeft(const GameState &state)
{
    return state.cooldowns.remaining("jail", state.clock.now());
}

Reply squarePage(PageContext &context)
{
    // The metro, job and bank areas supply their own entries, so a change to those links belongs
    // there.
    return gamePage(context, "Площадь",
        "<h1>Площадь</h1>\n"
        "<ul class=\"places\">\n"
        "  <li><a href=\"/alley/\">Закоулки</a></li>\n"
        "  <li><a href=\"/police/\">Милиция</a></li>\n"
            + street::indented(metroPlaces(), 2) + "  <li><a href=\"/arbat/\">Арбат</a></li>\n"
            + job::squareLink() + bank::squareLink() + "</ul>\n");
}

// A date a month of game time ahead, as the game writes dates.
std::string monthAhead(double now)
{
    // A month is a fixed 30 days, added in seconds to the game time with its fraction cut off. It
    // is counted from the current moment, so the date shown moves on with each view.
    const std::time_t then = static_cast<std::time_t>(now) + 30 * 86400;
    // The time is broken down as UTC, so the date does not depend on the machine's time zone.
    std::tm parts {};
    gmtime_r(&then, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &parts);
    return text;
}

// The states are tried in order of precedence: jail, then connections, then a fine due. In jail
// the page ends early, and a notice passed in is not shown.
Reply policePage(PageContext &context, const std::string &notice = {})
{
    GameState &state = context.state;
    const Account &player = *context.player;
    if (const long long left = jailLeft(state); left > 0) {
        // The redesigned page (the fault "layout") shows the jail without its countdown.
        if (context.redesigned)
            return gamePage(context, "Милиция",
                "<h1>Милиция</h1>\n<p class=\"jail\">Вас задержала милиция.</p>\n"
                    + street::script(state.clock.speed()));
        return gamePage(context, street::countdownTitle(left, "Милиция"),
            "<h1>Милиция</h1>\n<p class=\"jail\">Вас задержала милиция. До освобождения: "
                + html::timer(left, state.clock.speed()) + "</p>\n"
                + street::script(state.clock.speed()));
    }

    std::string content = "<h1>Милиция</h1>\n";
    if (!notice.empty())
        content += "<p class=\"notice\">" + html::escape(notice) + "</p>\n";
    content
        += "<p class=\"wanted\">Ваш уровень розыска: " + std::to_string(player.wanted) + "</p>\n";
    // Connections hide the fine's form whatever the wanted level is.
    if (state.police.connections) {
        content += "<p class=\"connections\">Связи налажены до " + monthAhead(state.clock.now())
            + "</p>\n";
    } else if (player.wanted > PoliceState::wantedAfterFine) {
        content += "<div class=\"fine\">\n  <p>Штраф: " + html::thousands(PoliceState::fine(player))
            + " монет.</p>\n"
              "  <form id=\"fineForm\" action=\"/police/fine/\" method=\"post\">\n"
              "    <input type=\"image\" name=\"do\" src=\"/img/pay.png\" alt=\"Заплатить\">\n"
              "  </form>\n"
            + street::indented(street::button("policeFine(this)", "Заплатить штраф"), 2)
            + "</div>\n";
    } else {
        content += "<p>Вас никто не ищет.</p>\n";
    }
    return gamePage(context, "Милиция", content + street::script(state.clock.speed()));
}

// Repeats the page's conditions, since the form may be sent from a page that is out of date.
Reply payFine(PageContext &context)
{
    GameState &state = context.state;
    Account &player = *context.player;
    if (jailLeft(state) > 0)
        return policePage(context);
    // The same bound as on the page: a level of 0 can still be fined, -1 cannot. As paying sets
    // the level to -1, a form sent twice is charged once.
    if (player.wanted <= PoliceState::wantedAfterFine)
        return policePage(context, "Штрафовать не за что.");
    const long long fine = PoliceState::fine(player);
    if (player.money < fine)
        return policePage(context, "Не хватает денег на штраф.");
    player.money -= fine;
    player.wanted = PoliceState::wantedAfterFine;
    return policePage(context, "Штраф уплачен, розыск снят.");
}

} // namespace

void registerPolice(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/square/", squarePage);
    router.add(RouteKind::PlayerPage, "GET", "/police/",
        [](PageContext &context) { return policePage(context); });
    router.add(RouteKind::PlayerPage, "POST", "/police/fine/", payFine);
    // Returning nullopt lets the request go on to its page. The police page has to pass, or the
    // redirect would lead back to itself without end. Its path is compared whole, so /police/fine/
    // is redirected during jail, while /fight/ is matched as a prefix and lets through the paths
    // below it.
    router.addPlayerGate([](PageContext &context) -> std::optional<Reply> {
        const std::string &path = context.request.path;
        if (jailLeft(context.state) == 0 || path == "/police/" || path.rfind("/fight/", 0) == 0)
            return std::nullopt;
        return Reply::redirect("/police/");
    });
}

} // namespace quor::practice
