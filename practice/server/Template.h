#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace quor::practice::html {

// A page template as a templating site keeps it: indented markup, one tag a line, with
// named slots.
// - "{{name}}" is replaced by the value as text (escaped).
// - "{{{name}}}" is replaced by the value as markup. A markup slot alone on its line puts
//   the value's lines at the slot's indentation; an empty value drops that line.
// One line break at the template's start is left out, so a template can be written as a
// raw string that begins on the line after its name. A slot without a value is a mistake
// in the page's code: std::invalid_argument.
using Slots = std::initializer_list<std::pair<std::string_view, std::string>>;
std::string render(std::string_view text, Slots slots = {});

} // namespace quor::practice::html
