/*
 * Parses setting values strictly and reports bad text through the return value.
 */
#include "server/KeyValues.h"

#include <charconv>

namespace quor::practice {

bool wholeNumber(const std::string &text, long long &out)
{
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    // Parsing stops at the first unfitting character, so the end test refuses "12x"; an
    // overflowing number fails through ec.
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool wholeNumber(const std::string &text, long long low, long long high, long long &out)
{
    // A number outside the range has already been written to out.
    return wholeNumber(text, out) && out >= low && out <= high;
}

std::optional<bool> onOff(const std::string &text)
{
    if (text == "1" || text == "on" || text == "true" || text == "yes")
        return true;
    if (text == "0" || text == "off" || text == "false" || text == "no")
        return false;
    return std::nullopt;
}

} // namespace quor::practice
