/*
 * Writes local date-times in the locale's short date and long time formats and reads such texts
 * back. The constructor works out both formats once, with their one-digit variants and, where
 * possible, a list of fields compiled from each. parse() runs the compiled fields over the text
 * first, then tries the numeric reader, and turns to the locale's own parser last. A refusal at
 * one stage only passes the text on to the next.
 */
#include "DateTimeText.h"

#include "AnyLocaleDate.h"

#include <QRegularExpression>

namespace quor {
namespace {

QString withoutTimeZone(QString format)
{
    // The blanks on both sides go with the zone and one space takes their place, so "h:mm:ss t AP"
    // becomes "h:mm:ss AP"; a zone at the end leaves a space that trimmed() removes.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    return format.replace(zone, QStringLiteral(" ")).trimmed();
}

// "dd" also accepts "5", "MM" "3", "HH" "7" when parsing.
QString lenient(QString format)
{
    // The word boundaries limit the match to a run of exactly two letters: "dd.MM.yyyy" becomes
    // "d.M.yyyy", while the name fields "ddd" and "MMMM" stay as they are.
    static const QRegularExpression twoDigit(QStringLiteral("\\b([dMHhms])\\1\\b"));
    return format.replace(twoDigit, QStringLiteral("\\1"));
}

} // namespace

// Members are initialised in the order the class declares them. The lenient formats, compiled
// fields and field order are computed from m_dateFormat and m_timeFormat, so those two must stay
// declared before them.
DateTimeText::DateTimeText(const QLocale &locale)
    : m_locale(locale)
    , m_dateFormat(locale.dateFormat(QLocale::ShortFormat))
    , m_timeFormat(withoutTimeZone(locale.timeFormat(QLocale::LongFormat)))
    , m_lenientDate(lenient(m_dateFormat))
    , m_lenientTime(lenient(m_timeFormat))
    , m_fastDate(compile(m_dateFormat))
    , m_fastTime(compile(m_timeFormat))
    , m_order(dateFieldOrder(m_dateFormat))
{ }

// Splits the format into runs of one repeated character and picks the field by letter and run
// length: "dd.MM.yyyy" gives Day, ".", Month, ".", Year4.
std::optional<DateTimeText::Fields> DateTimeText::compile(const QString &format)
{
    Fields fields;
    // Neighbouring literal pieces are joined, so quoted text followed by a space is matched as one
    // string.
    const auto literal = [&fields](const QString &text) {
        if (!fields.empty() && fields.back().kind == Field::Literal)
            fields.back().literal += text;
        else
            fields.push_back({ Field::Literal, text });
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (c == u'\'') {
            const qsizetype end = format.indexOf(u'\'', i + 1);
            if (end < 0)
                return std::nullopt;
            // Two quotes in a row stand for one apostrophe; otherwise the text between the quotes
            // is taken as it is, letters included.
            literal(end == i + 1 ? QStringLiteral("'") : format.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (!c.isLetter()) {
            literal(format.mid(i, run));
            i += run;
            continue;
        }
        Field::Kind kind {};
        if (run <= 2 && c == u'd')
            kind = Field::Day;
        else if (run <= 2 && c == u'M')
            kind = Field::Month;
        else if (run == 2 && c == u'y')
            kind = Field::Year2;
        else if (run == 4 && c == u'y')
            kind = Field::Year4;
        else if (run <= 2 && c == u'H')
            kind = Field::Hour;
        else if (run <= 2 && c == u'h')
            kind = Field::Hour12;
        else if (run <= 2 && c == u'm')
            kind = Field::Minute;
        else if (run <= 2 && c == u's')
            kind = Field::Second;
        else if (run == 1 && (c == u'A' || c == u'a')) {
            kind = Field::AmPm;
            // "AP" is one marker spelled with two different letters, so the run of one is widened
            // to skip the "P" as well.
            if (i + 1 < format.size() && (format[i + 1] == u'P' || format[i + 1] == u'p'))
                ++run;
        } else {
            // One unreadable field, such as "MMM", gives up the whole format, and parse() then
            // skips the fast reader.
            return std::nullopt;
        }
        fields.push_back({ kind, {} });
        i += run;
    }
    return fields;
}

// Both compiled formats must hold a value before this is called. `text` shrinks from the front as
// the lambdas consume it, and nothing is put back after a mismatch, so a failed read has to end
// the whole attempt.
std::optional<QDateTime> DateTimeText::parseFast(QStringView text) const
{
    int day = -1;
    int month = -1;
    int year = -1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int pm = -1; // -1 no am/pm field, 0 am, 1 pm
    // Reads as many ASCII digits as there are, up to the limit, and gives -1 when there is none.
    // With at most four digits the value cannot overflow.
    const auto number = [&text](int maxDigits) {
        int value = 0;
        int digits = 0;
        while (digits < maxDigits && digits < text.size() && text[digits] >= u'0'
            && text[digits] <= u'9') {
            value = value * 10 + (text[digits].unicode() - u'0');
            ++digits;
        }
        text = text.sliced(digits);
        return digits > 0 ? value : -1;
    };
    const auto amPm = [this, &text, &pm] {
        for (const int isPm : { 0, 1 }) {
            const QString word = isPm ? m_locale.pmText() : m_locale.amText();
            if (!word.isEmpty() && text.startsWith(word, Qt::CaseInsensitive)) {
                pm = isPm;
                text = text.sliced(word.size());
                return true;
            }
        }
        return false;
    };
    const auto read = [&](const Fields &fields) {
        for (const Field &f : fields) {
            int *target = nullptr;
            int digits = 2;
            switch (f.kind) {
            case Field::Literal:
                if (!text.startsWith(f.literal))
                    return false;
                text = text.sliced(f.literal.size());
                continue;
            case Field::AmPm:
                if (!amPm())
                    return false;
                continue;
            case Field::Day:
                target = &day;
                break;
            case Field::Month:
                target = &month;
                break;
            case Field::Year2:
                target = &year;
                break;
            case Field::Year4:
                target = &year;
                digits = 4;
                break;
            case Field::Hour:
            case Field::Hour12:
                target = &hour;
                break;
            case Field::Minute:
                target = &minute;
                break;
            case Field::Second:
                target = &second;
                break;
            }
            const qsizetype before = text.size();
            *target = number(digits);
            if (*target < 0)
                return false;
            // A year is written with all its digits ("24" is no four-digit year: the
            // numeric reader takes it as this century's).
            if ((f.kind == Field::Year4 || f.kind == Field::Year2)
                && before - text.size() != digits)
                return false;
            // 49 becomes 2049 and 50 becomes 1950.
            if (f.kind == Field::Year2)
                year += year < 50 ? 2000 : 1900;
        }
        return true;
    };
    if (!read(*m_fastDate))
        return std::nullopt;
    // With nothing left after the date, the time stays at its initial zeros, which is how format()
    // writes midnight.
    if (!text.isEmpty()) {
        if (!text.startsWith(u' '))
            return std::nullopt;
        text = text.sliced(1);
        // Leftover characters after the time refuse the text, so trailing words are not silently
        // dropped.
        if (!read(*m_fastTime) || !text.isEmpty())
            return std::nullopt;
    }
    // A marker needs a 12-hour value. The remainder turns 12 into 0 before the half day is added:
    // 12 am is 0, 12 pm is 12 and 3 pm is 15.
    if (pm >= 0) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // The fields are checked for range only here: 31 February or minute 75 passes the digit
    // reading and is refused now.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

QString DateTimeText::format(const QDateTime &local) const
{
    QString text = m_locale.toString(local.date(), m_dateFormat);
    // The comparison includes milliseconds, so half a second past midnight still gets its time
    // written.
    if (local.time() != QTime(0, 0))
        text += u' ' + m_locale.toString(local.time(), m_timeFormat);
    return text;
}

std::optional<QDateTime> DateTimeText::parse(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (m_fastDate && m_fastTime) {
        if (auto fast = parseFast(trimmed))
            return fast;
    }
    // A time without seconds, a stamp written under another locale, a date typed in
    // another numeric form: the numbers of a date and a time, in the user's field order
    // first.
    if (auto numeric = parseAnyLocaleDate(trimmed, m_order, m_locale.amText(), m_locale.pmText()))
        return numeric;
    // The platform's parser, for formats the fast one does not read and for texts it
    // refuses (it is slower by two orders of magnitude).
    QDateTime result;
    // Each date format is tried with both time formats and then alone, the exact one before the
    // lenient one. The inner break leaves only the time loop, so validity is tested again below
    // it.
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
    // Qt places a two-digit year in the 1900s, so "24" arrives as 1924 and becomes 2024, while
    // "50" stays 1950. This gives the same span of years as parseFast().
    if (!m_dateFormat.contains(QLatin1String("yyyy")) && result.date().year() < 1950)
        result = result.addYears(100);
    return result;
}

} // namespace quor
