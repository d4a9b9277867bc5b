#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace quor {

// Reads a date with an optional time of day written in the numeric short date format
// and the time format of any locale: the dated lists' stamps written before the
// system's locale changed, and dates typed by hand in another form ("2024-02-01 10:00").
//
// The text is three numbers of a date, then optionally two or three of a time (hours,
// minutes, seconds), separated by anything that is neither digit nor letter; the only
// words allowed are those some locale writes into its stamps (am/pm markers, "г.",
// "年" ...) and the names of the months, which stand for the month's number. The day,
// month and year are taken in the order `order` gives first ("dMy", "Mdy" or "yMd"), then
// in the others; a four-digit number is always the year, a two-digit year means
// 1950 ... 2049 (so a two-digit-year stamp of another locale may read as another day:
// it stays a date). `am` and `pm` are the user's own markers, which decide a marker that
// other locales use the other way round. Nothing for a text that is no date.
std::optional<QDateTime> parseAnyLocaleDate(
    QStringView text, QStringView order, const QString &am, const QString &pm);

// "dMy", "Mdy" or "yMd": the order of day, month and year in a date format.
QString dateFieldOrder(const QString &format);

} // namespace quor
