#pragma once

#include <QString>

#include <optional>

namespace quor {

// What the patrol reads from the alley page, as plain functions of the page text.
namespace PatrolPage {

// The alley page offers a patrol: the first item of its length list.
inline const QString Offered = QStringLiteral(">10 минут</OPTION>");

// The name of the patrol-length list: walking back from the offer's '>', after the
// second '>' the characters up to the '=' before them (the unquoted name attribute of
// the list's own tag). Empty when the page holds no offer.
QString LengthListName(const QString &text);

// "hidden"><I class="icon region" + district + a double quote: the district can be
// chosen from this page.
QString DistrictMarker(int district);

// The money of a caravan robbery: the text after "и заработали <SPAN class=tugriki>" up
// to the next '<'. The game marks thousands ("1,500"); anything unreadable is 0.
int CaravanMoney(const QString &text);

// The patrol line's timer has run out: "00:00:00" starts less than 250 characters after
// "Патрулирование:".
bool PatrolLineRunOut(const QString &text);
// The time left on the patrol line's timer (its first "hh:mm:ss" in the same window), in
// seconds; nothing when the page shows none.
std::optional<qint64> SecondsLeft(const QString &text);

} // namespace PatrolPage
} // namespace quor
