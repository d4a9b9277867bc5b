// The character page ("pers"): every value the bot's per-pass readers take from it.

#include "areas/Areas.h"
#include "areas/Layout.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"

namespace quor::practice {

namespace {

// Nick and level. Serialized: <IMG class=avatar src="/img/avatar.png" alt=""><DIV
// class=who><A class=name href="/player/">Ник <SPAN class=level>[5]</SPAN></A></DIV>.
// - nick: marker "<IMG class=avatar", separator ">", 3, terminator space. The ">"s are
//   those closing <IMG>, <DIV class=who> and <A class=name>, so the nick is collected up to
//   the space before the level (a nick with a space reads only up to it, as in the game).
//   No whitespace may stand between these tags, and class must be the first attribute.
// - level: marker "<A class=name", separator "[", 1, terminator "]": the first "[" after
//   the link is the level's.
std::string profile(const Account &player)
{
    return "<div class=\"profile\"><img class=\"avatar\" src=\"/img/avatar.png\" alt=\"\">"
           "<div class=\"who\"><a class=\"name\" href=\"/player/\">"
        + html::escape(player.nick) + " <span class=\"level\">[" + std::to_string(player.level)
        + "]</span></a></div></div>\n";
}

// Wanted level: a bar from -5 to +5 whose filled part is (wanted + 5) × 10 % wide.
// Serialized: <I class=end>+5</I><DIV class=bar><DIV class=fill style="WIDTH: 70%">
// (the serializer writes style properties in capitals). Marker "<I class=end>+5</I>", the
// separator is a space right after "H:", 1, terminator "0": the first "H: " after the
// marker is the bar's width, so for wanted 2 the reader collects "7" (stopping at the
// zero) and subtracts 5. The reader's own limits: wanted -5 (width "0%") collects nothing
// and wanted 5 ("100%") collects "1".
std::string wantedBar(const Account &player)
{
    return "<div class=\"wanted\"><span class=\"caption\">Розыск</span> "
           "<i class=\"start\">-5</i><i class=\"end\">+5</i><div class=\"bar\">"
           "<div class=\"fill\" style=\"width: "
        + std::to_string((player.wanted + 5) * 10) + "%\"></div></div></div>\n";
}

// The seven characteristics. Serialized: <DIV class=label><B>Сила</B><SPAN
// class=num>15</SPAN></DIV>. Marker "label><B>" + name + "</B>", separator ">", 4,
// terminator "<": the marker holds three ">" (of DIV, B and /B), the fourth closes <SPAN
// class=num>, and the digits right after it are collected up to "</SPAN>".
std::string characteristics(const Account &player)
{
    std::string list = "<div class=\"stats\">\n";
    for (size_t i = 0; i < CharacteristicCount; ++i) {
        list += "<div class=\"stat\"><div class=\"label\"><b>"
            + std::string(characteristicNames()[i]) + "</b><span class=\"num\">"
            + std::to_string(player.stats[i]) + "</span></div></div>\n";
    }
    return list + "</div>";
}

Reply characterPage(PageContext &context)
{
    const Account &player = *context.player;
    return gamePage(context, "Персонаж",
        "<h1>Персонаж</h1>\n" + profile(player) + wantedBar(player) + characteristics(player));
}

} // namespace

void registerCharacter(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/player/", characterPage);
}

} // namespace quor::practice
