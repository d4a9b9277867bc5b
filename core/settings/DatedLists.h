#pragma once

#include "DateTimeText.h"

#include <QStringList>

#include <array>

namespace quor {

// The dated target lists, in the order they are cleaned: lines "nick=date time".
inline constexpr std::array<const char *, 3> kDatedLists
    = { "BlackListNicks", "BlackListNicksWithCrystal", "DopBlackList" };

// The list without its bad lines, the good ones in their old order. A line is bad when
// it has no "=", more than one "=", or a text after the "=" that is no date (with an
// optional time) by DateTimeText::parse: a date in another form or locale is kept.
QStringList cleanDatedList(const QStringList &lines, const DateTimeText &dates);

} // namespace quor
