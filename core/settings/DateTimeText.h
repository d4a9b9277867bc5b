#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace quor {

// The date-time text of the dated target lists ("nick=date time"): the user's short date
// format, a space and the long time format, the time left out at exactly midnight. The
// time-zone field of the locale's long time format is left out (the stamp is local time).
// Parsing reads these formats back, leniently about one- or two-digit day, month and hour
// fields (a two-digit year means 1950 ... 2049), and also any date with or without a
// time, with or without seconds, in the user's formats or in the numeric form of any
// locale (a list stamped before the system's locale changed keeps its lines): only a
// text that is no date at all is refused.
class DateTimeText {
public:
    explicit DateTimeText(const QLocale &locale = QLocale::system());

    QString format(const QDateTime &local) const;
    std::optional<QDateTime> parse(const QString &text) const;

    QString dateFormat() const { return m_dateFormat; }
    QString timeFormat() const { return m_timeFormat; }

private:
    // A format compiled for the fast parser: numeric fields, am/pm and literal text.
    struct Field {
        enum Kind { Literal, Day, Month, Year2, Year4, Hour, Hour12, Minute, Second, AmPm };
        Kind kind;
        QString literal;
    };
    using Fields = std::vector<Field>;
    // Nothing when the format has a field the fast parser does not read (month names...).
    static std::optional<Fields> compile(const QString &format);
    std::optional<QDateTime> parseFast(QStringView text) const;

    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
    QString m_lenientDate;
    QString m_lenientTime;
    std::optional<Fields> m_fastDate;
    std::optional<Fields> m_fastTime;
    QString m_order; // "dMy", "Mdy" or "yMd", from the date format
};

} // namespace quor
