#include "areas/Layout.h"

#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"

namespace quor::practice {

namespace {

// The bot reads money, ore and health from the serialized page (upper-case tags, plain
// attribute values unquoted), scanning from a marker: count separators, collect to a
// terminator. What this markup becomes and what each reader collects:
//
// - money: <SPAN class=money title="Монет: 12,345"> (the value holds a space, so it stays
//   quoted). Marker `title="Монет:`, separator space, 1, terminator `"`: the marker holds
//   no space, the space after the colon is the first, so "12,345" is collected; the
//   reader drops "," and "." and gets 12345.
// - ore: <SPAN class=ore title="Руды: 321">, read the same way but converted without
//   dropping separators, so ore is written as plain digits.
// - health: <SPAN id=currenthp>850</SPAN>/<SPAN id=maxhp>1000</SPAN>. Marker
//   "currenthp>" (and "id=maxhp>"), separator ">", 1, terminator "<": the marker's own
//   ">" is the first separator, the digits that follow are collected up to "</SPAN>".
//   So the id must be the span's last attribute and the digits must follow at once.
std::string topBar(const Account &player)
{
    return "<div class=\"topbar\">"
           "<span class=\"money\" title=\"Монет: "
        + html::thousands(player.money) + "\">" + html::thousands(player.money)
        + "</span> <span class=\"ore\" title=\"Руды: " + std::to_string(player.ore) + "\">"
        + std::to_string(player.ore) + "</span> <span class=\"life\">Жизни: <span id=\"currenthp\">"
        + std::to_string(player.hp) + "</span>/<span id=\"maxhp\">" + std::to_string(player.maxHp)
        + "</span></span></div>\n";
}

// The bot follows links by their exact text: "pers" (the character page), "alley" and
// "square" (the way to the police).
std::string menu()
{
    return "<div class=\"menu\"><a href=\"/\">Главная</a> <a href=\"/player/\">pers</a> "
           "<a href=\"/alley/\">alley</a> <a href=\"/square/\">square</a> "
           "<a href=\"/logout\">Выход</a></div>\n";
}

} // namespace

Reply gamePage(const PageContext &context, const std::string &title, const std::string &content)
{
    std::string body = "<div class=\"header\"><span class=\"logo\">Город</span></div>\n";
    if (context.player)
        body += topBar(*context.player) + menu();
    // On raid days the game's pages show the taxi; the bot notes "taxi.jpg" in the markup.
    if (context.state.raidDay)
        body += "<div class=\"raid\"><img src=\"/img/taxi.jpg\" alt=\"Бомбление\"></div>\n";
    body += "<div class=\"content\">\n" + content + "\n</div>";
    return Reply::html(html::document(title, body));
}

} // namespace quor::practice
