#include "DateTimeText.h"

#include <QRegularExpression>

namespace quor {
namespace {

QString withoutTimeZone(QString format)
{
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    return format.replace(zone, QStringLiteral(" ")).trimmed();
}

// "dd" also accepts "5", "MM" "3", "HH" "7" when parsing.
QString lenient(QString format)
{
    static const QRegularExpression twoDigit(QStringLiteral("\\b([dMHhms])\\1\\b"));
    return format.replace(twoDigit, QStringLiteral("\\1"));
}

} // namespace

DateTimeText::DateTimeText(const QLocale &locale)
    : m_locale(locale)
    , m_dateFormat(locale.dateFormat(QLocale::ShortFormat))
    , m_timeFormat(withoutTimeZone(locale.timeFormat(QLocale::LongFormat)))
    , m_lenientDate(lenient(m_dateFormat))
    , m_lenientTime(lenient(m_timeFormat))
{ }

QString DateTimeText::format(const QDateTime &local) const
{
    QString text = m_locale.toString(local.date(), m_dateFormat);
    if (local.time() != QTime(0, 0))
        text += u' ' + m_locale.toString(local.time(), m_timeFormat);
    return text;
}

std::optional<QDateTime> DateTimeText::parse(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QDateTime result;
    for (const QString &dateFormat : { m_dateFormat, m_lenientDate }) {
        for (const QString &timeFormat : { m_timeFormat, m_lenientTime }) {
            result = m_locale.toDateTime(trimmed, dateFormat + u' ' + timeFormat);
            if (result.isValid())
                break;
        }
        if (!result.isValid()) {
            const QDate date = m_locale.toDate(trimmed, dateFormat);
            if (date.isValid())
                result = QDateTime(date, QTime(0, 0));
        }
        if (result.isValid())
            break;
    }
    if (!result.isValid())
        return std::nullopt;
    if (!m_dateFormat.contains(QLatin1String("yyyy")) && result.date().year() < 1950)
        result = result.addYears(100);
    return result;
}

} // namespace quor
