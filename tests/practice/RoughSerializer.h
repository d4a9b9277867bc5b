#pragma once

#include <string>

namespace quor::practice::test {

// A rough stand-in for the engine's serializer, good enough for the practice pages'
// markup: the outer markup of <html> with tag names in capitals, plain attribute values
// unquoted (data-* always quoted), style properties in capitals, "&amp;" as "&", and
// text as the old engine kept it (whitespace-only text left out, whitespace runs made one
// space). Pages with inline scripts or styles are beyond it.
std::string serializeRoughly(const std::string &html);

// The bot's value scan: from the first Marker (or the text's start when absent) count
// Separator characters; once K are counted, collect up to Terminator. With `afterHColon`
// a separator counts only when "H:" stands right before it.
std::string scanValue(const std::string &text, const std::string &marker, char separator, int k,
    char terminator, bool afterHColon = false);

} // namespace quor::practice::test
