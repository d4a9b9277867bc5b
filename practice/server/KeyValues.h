#pragma once

#include <optional>
#include <string>

namespace quor::practice {

// The values of scenario and control keys: whole numbers and on/off switches, exactly as
// written (no spaces, no trailing text).

// A whole number; false when the text is anything else.
bool wholeNumber(const std::string &text, long long &out);
// The same, and within low … high.
bool wholeNumber(const std::string &text, long long low, long long high, long long &out);
// "1", "on", "true", "yes" or "0", "off", "false", "no"; nothing for any other text.
std::optional<bool> onOff(const std::string &text);

} // namespace quor::practice
