#pragma once

#include <string>

namespace quor::practice::html {

// Text and attribute values escaped for HTML (& < > " ').
std::string escape(const std::string &text);
// 12345 → "12,345": the game marks thousands with a comma.
std::string thousands(long long value);
// A whole page: doctype, <html lang="ru">, <head> with <meta charset="utf-8">, the title
// and the stylesheet, then the body markup as given.
std::string document(const std::string &title, const std::string &body);

} // namespace quor::practice::html
