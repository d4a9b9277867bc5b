// The attack from the alleys and the fight's result page ("/fight/N/"), and the patrol's
// captcha that an attack may meet instead of a fight.

#include "areas/Areas.h"
#include "areas/FightRules.h"
#include "areas/HuntClub.h"
#include "areas/Layout.h"
#include "areas/StreetMarkup.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"

namespace quor::practice {

namespace {

// attack shows this page in place of a fight while captchas are queued. The form posts to
// /alley/captcha/, which answers with a redirect to the alleys whatever was typed.
Reply captchaPage(PageContext &context)
{
    return gamePage(context, "Закоулки",
        "<h1>Закоулки</h1>\n"
        "<div class=\"captcha\">\n"
        "  <p>Проезжающий мимо патруль заинтересовался Вами. Докажите, что вы не робот: "
        "введите номер машины.</p>\n"
        "  <form id=\"captchaForm\" action=\"/alley/captcha/\" method=\"post\">\n"
        "    <img src=\"/img/captcha.png\" alt=\"Номер машины\">\n"
        "    <input type=\"text\" name=\"code\" value=\"\">\n"
        "    <input type=\"image\" name=\"doit\" src=\"/img/ok.png\" alt=\"Готово\">\n"
        "  </form>\n"
        "</div>\n");
}

// Needs a logged-in player, because playerIndex and player are dereferenced without a check. Each
// player has his own offer, which names the opponent by id, so the opponent is looked up in the
// crowd at the moment of the attack.
Reply attack(PageContext &context)
{
    GameState &state = context.state;
    Offer &offer = state.alley.offers[*context.playerIndex];
    const Opponent *opponent = state.alley.crowd.find(offer.opponent);
    // An unknown opponent or a rest still running turns the attack away before anything has
    // changed, so an attack made too early does not cost the offer.
    if (!opponent || state.cooldowns.remaining("rest", state.clock.now()) > 0)
        return Reply::redirect("/alley/");
    // The offer is used up before the captcha check, so an attack stopped by the patrol costs it
    // too. The opponent was already looked up and does not depend on the cleared id.
    offer.opponent = 0;
    // With captchas at 2, the next two attacks that get this far meet the patrol and the third one
    // fights.
    if (state.alley.captchas > 0) {
        --state.alley.captchas;
        return captchaPage(context);
    }
    const FightRecord &fight = fightInTheAlley(state, *context.player, *opponent);
    // The hunt has to be recorded before the redirect, since the result page asks the club by
    // fight id whether to add its report. Reloading that page reads the stored fight and does not
    // fight again.
    huntClubFight(state, fight);
    return Reply::redirect("/fight/" + std::to_string(fight.id) + "/");
}

// The winner as the result names him: "<div>Победитель: " and the user with the nick
// and the level inside the link.
std::string winner(const FightRecord &fight)
{
    const bool player = fight.won;
    const std::string &nick = player ? fight.playerNick : fight.opponentNick;
    const int level = player ? fight.playerLevel : fight.opponentLevel;
    // The player's own profile has no id in its path; an opponent with id 12 gets "/player/12/".
    const std::string profile
        = player ? "/player/" : "/player/" + std::to_string(fight.opponentId) + "/";
    return "<div>Победитель: <span class=\"user\"><a href=\"" + profile + "\">" + html::escape(nick)
        + " <span class=\"level\">[" + std::to_string(level) + "]</span></a></span></div>";
}

std::string resultPage(const FightRecord &fight)
{
    const std::string &winnerNick = fight.won ? fight.playerNick : fight.opponentNick;
    const std::string &loserNick = fight.won ? fight.opponentNick : fight.playerNick;
    std::string content = "<h1>Результат боя №" + std::to_string(fight.id) + "</h1>\n"
        + "<div class=\"fight-log\">\n  <p>" + html::escape(fight.playerNick) + " нападает на "
        + html::escape(fight.opponentNick) + ".</p>\n  <p>" + html::escape(winnerNick)
        + " берёт верх.</p>\n  <p>" + html::escape(loserNick) + " повержен.</p>\n</div>\n"
        + "<div class=\"fight-result\" hidden>\n  " + winner(fight) + "\n"
        + "  <div class=\"loot\">" + html::escape(winnerNick) + " получает <span class=\"tugriki\">"
        + html::thousands(fight.money) + "</span> монет и <span class=\"expa\">"
        + std::to_string(fight.experience) + "</span> опыта.</div>\n";
    // The ore line must be added before the return, which closes the "fight-result" block opened
    // above.
    if (fight.won && fight.ore > 0)
        content += "  <div class=\"ore\">Найдено руды: " + std::to_string(fight.ore)
            + " <img src=\"/images/ico_krist1.png\" alt=\"руда\"></div>\n";
    return content + "  <p><a href=\"/alley/\">Вернуться в закоулки</a></p>\n</div>\n";
}

Reply fightPage(PageContext &context)
{
    const std::string &path = context.request.path; // "/fight/4711/"
    // Drops the 7 characters of "/fight/" and the final slash: "/fight/4711/" has 12 characters,
    // so 12 - 8 = 4 are taken from position 7. For a bare "/fight/" the result is empty.
    const std::string number = path.substr(7, path.size() - 8);
    const auto &fights = context.state.alley.fights;
    int id = 0;
    // std::stoi throws on text without a leading number and on values too big for an int; both
    // become id 0 and go through the same lookup as other ids.
    try {
        id = std::stoi(number);
    } catch (...) {
        id = 0;
    }
    const auto it = fights.find(id);
    // The slice above cuts off the last character whatever it is, so "/fight/4711" would be read
    // as fight 471. The check for the closing slash rejects such a path.
    if (it == fights.end() || path.back() != '/')
        return gamePage(context, "Бой", "<h1>Бой</h1>\n<p>Такого боя не было.</p>");
    return gamePage(context, "Бой №" + std::to_string(id),
        resultPage(it->second) + huntClubReport(context.state, it->second)
            + street::script(context.state.clock.speed()));
}

} // namespace

void registerFights(Router &router)
{
    router.add(RouteKind::PlayerPage, "POST", "/alley/attack/", attack);
    router.add(RouteKind::PlayerPage, "POST", "/alley/captcha/",
        [](PageContext &) { return Reply::redirect("/alley/"); });
    router.add(RouteKind::PlayerPage, "GET", "/fight/*", fightPage);
}

} // namespace quor::practice
