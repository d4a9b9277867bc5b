#pragma once

#include <string>

namespace quor::practice::html {

// Text and attribute values escaped for HTML (& < > " ').
std::string escape(const std::string &text);
// 12345 → "12,345": the game marks thousands with a comma.
std::string thousands(long long value);
// A whole page: doctype, <html lang="ru">, <head> with the title, <meta charset="utf-8">,
// the stylesheet and the countdown script, then the body markup as given (indented).
std::string document(const std::string &title, const std::string &body);
// A countdown the page script runs down: a <span class="timer"> showing HH:MM:SS that
// counts game seconds at the game's speed and stops at 00:00:00.
std::string timer(long long gameSeconds, double speed);

} // namespace quor::practice::html
