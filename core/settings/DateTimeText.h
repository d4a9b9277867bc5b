#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace quor {

// The date-time text of the dated target lists ("nick=date time"): the user's short date
// format, a space and the long time format, the time left out at exactly midnight; the
// same formats parse it back. The time-zone field of the locale's long time format is
// left out (the stamp is local time). Parsing is lenient about one- or two-digit day,
// month and hour fields, and a two-digit year means 1950 ... 2049.
class DateTimeText {
public:
    explicit DateTimeText(const QLocale &locale = QLocale::system());

    QString format(const QDateTime &local) const;
    std::optional<QDateTime> parse(const QString &text) const;

    QString dateFormat() const { return m_dateFormat; }
    QString timeFormat() const { return m_timeFormat; }

private:
    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
    QString m_lenientDate;
    QString m_lenientTime;
};

} // namespace quor
