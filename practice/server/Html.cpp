/*
 * Turns text, numbers and game times into HTML strings for the pages, and wraps finished body
 * markup in one shared page frame.
 */
#include "server/Html.h"

#include "server/Template.h"

#include <cstdio>

namespace quor::practice::html {

std::string escape(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Each input character is read once and the result is not scanned again, so the ampersand
        // of an entity written here is not itself escaped.
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string thousands(long long value)
{
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to write are a multiple of three: for 12345 that
        // is i = 2, with three left. The i > 0 test keeps 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string timer(long long gameSeconds, double speed)
{
    if (gameSeconds < 0)
        gameSeconds = 0;
    char text[64];
    // Hours do not wrap at 24 and may outgrow two digits: 3725 gives 01:02:05, 360000 gives
    // 100:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", gameSeconds / 3600,
        gameSeconds / 60 % 60, gameSeconds % 60);
    char factor[32];
    std::snprintf(factor, sizeof factor, "%g", speed);
    return "<span class=\"timer\" data-left=\"" + std::to_string(gameSeconds) + "\" data-speed=\""
        + factor + "\">" + text + "</span>";
}

namespace {

// As in the game, the head begins with the title.
constexpr std::string_view DocumentTemplate = R"(
<!doctype html>
<html lang="ru">
  <head>
    <title>{{title}}</title>
    <meta charset="utf-8">
    <link rel="stylesheet" href="/css/game.css">
    <script src="/js/timers.js" defer></script>
  </head>
  <body>
    {{{body}}}
  </body>
</html>
)";

} // namespace

std::string document(const std::string &title, const std::string &body)
{
    return render(DocumentTemplate, { { "title", title }, { "body", body } });
}

} // namespace quor::practice::html
