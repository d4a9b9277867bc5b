/*
 * Builds HTML pieces as strings for the street's pages. Names and labels pass through
 * html::escape, while numbers are written directly. The title and the script tag belong together:
 * the page script reads the remaining time from the title and the speed from the tag's data-speed.
 */
#include "areas/StreetMarkup.h"

#include "server/Html.h"

#include <cstdio>
#include <functional>

namespace quor::practice::street {

std::string countdownTitle(long long gameSeconds, const std::string &title)
{
    const long long s = gameSeconds < 0 ? 0 : gameSeconds;
    char clock[48];
    // 3661 seconds give "[01:01:01] ". The page script matches this shape, with two-digit minutes
    // and seconds, so a change here must be made there too; hours may grow beyond two digits.
    std::snprintf(clock, sizeof clock, "[%02lld:%02lld:%02lld] ", s / 3600, s / 60 % 60, s % 60);
    return clock + title;
}

std::string script(double speed)
{
    char factor[32];
    std::snprintf(factor, sizeof factor, "%g", speed);
    return std::string("<script src=\"/js/street.js\" data-speed=\"") + factor + "\"></script>\n";
}

std::string button(const std::string &onclick, const std::string &label)
{
    return "<div class=\"button\" onclick=\"" + html::escape(onclick) + "\">\n  <div class=\"c\">"
        + html::escape(label) + "</div>\n</div>\n";
}

std::string user(const std::string &nick, int level, const std::string &clan, bool resident,
    const std::string &profile)
{
    std::string markup = "<span class=\"user\">";
    markup += resident ? "<i class=\"resident\" title=\"Коренной\"></i>"
                       : "<i class=\"arrived\" title=\"Понаехавший\"></i>";
    if (!clan.empty()) {
        // The id, 100 to 999, is derived from the name, so a clan keeps its link while the program
        // runs; two names may share an id.
        const size_t clanId = std::hash<std::string> {}(clan) % 900 + 100;
        markup += "<a href=\"/clan/" + std::to_string(clanId) + "/\"><img class=\"clan\" title=\""
            + html::escape(clan) + "\" src=\"/img/clan.png\"></a>";
    }
    // The profile link is inserted as given, unlike the nick, so it must arrive ready for an
    // attribute.
    return markup + "<a href=\"" + profile + "\">" + html::escape(nick)
        + "</a><span class=\"level\">[" + std::to_string(level) + "]</span></span>";
}

std::string wantedBar(const Account &player)
{
    // Each level is a tenth of the bar: -5 gives 0%, 0 gives 50% and +5 gives 100%.
    return "<div class=\"wanted\">\n"
           "  <span class=\"caption\">Розыск</span>\n"
           "  <i class=\"start\">-5</i><i class=\"end\">+5</i><div class=\"bar\"><div "
           "class=\"fill\" "
           "style=\"width: "
        + std::to_string((player.wanted + 5) * 10) + "%\"></div></div>\n</div>\n";
}

std::string characteristics(const std::array<int, CharacteristicCount> &stats, int indent)
{
    std::string list = "<div class=\"stats\">\n";
    for (size_t i = 0; i < CharacteristicCount; ++i) {
        // The game writes the label, its name and its number as one run of elements.
        list += "  <div class=\"stat\">\n    <div class=\"label\"><b>"
            + std::string(characteristicNames()[i]) + "</b><span class=\"num\">"
            + std::to_string(stats[i]) + "</span></div>\n  </div>\n";
    }
    return indented(list + "</div>\n", indent);
}

std::string indented(const std::string &markup, int indent)
{
    // The indent must not be negative, as it becomes an unsigned length.
    const std::string pad(static_cast<size_t>(indent), ' ');
    std::string out;
    size_t start = 0;
    while (start < markup.size()) {
        size_t end = markup.find('\n', start);
        // A last line without a newline ends at the final character, which also ends the loop; the
        // missing newline is added below. Empty markup stays empty.
        if (end == std::string::npos)
            end = markup.size() - 1;
        out += pad + markup.substr(start, end - start + 1);
        start = end + 1;
    }
    if (!out.empty() && out.back() != '\n')
        out += '\n';
    return out;
}

} // namespace quor::practice::street
