#pragma once

#include <QStringView>

#include <optional>

namespace quor {

// The standard decimal integer conversion of page values: an optional sign, then one or
// more digits 0-9, nothing else (no spaces, no thousands marks), within signed 32 bits.
std::optional<int> toNumber(QStringView text);

// The same after every "." and "," has been removed, so that 12,345 and 12.345 both read
// as 12345 (money and other counts whose thousands the game marks).
std::optional<int> toNumberWithoutSeparators(QStringView text);

} // namespace quor
