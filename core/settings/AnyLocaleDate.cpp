/*
 * Reads a date, with or without a time, out of text written in the style of an unknown locale.
 * parseAnyLocaleDate splits the text into numbers and words, looks the words up in tables that
 * stampWords builds from Qt's locale data on first use, and assigns the numbers to day, month and
 * year. The user's own field order, which dateFieldOrder derives from a format string, is tried
 * before the general ones. Text with an unknown word or a wrong count of numbers yields nullopt.
 */
#include "AnyLocaleDate.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <array>
#include <vector>

namespace quor {
namespace {

bool isWordChar(QChar c)
{
    // Marks belong to the word so that a letter written with a combining accent or vowel sign does
    // not split it.
    return c.isLetter() || c.isMark();
}

// The words of a text (runs of letters and marks), folded to lower case.
QStringList wordsOf(QStringView text)
{
    QStringList words;
    for (qsizetype i = 0; i < text.size();) {
        if (!isWordChar(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isWordChar(text[end]))
            ++end;
        // parseAnyLocaleDate cuts and folds words in the same way; if the two differ, lookups in
        // the tables fail.
        words << text.sliced(i, end - i).toString().toCaseFolded();
        i = end;
    }
    return words;
}

struct StampWords {
    QSet<QString> all; // every word of every locale's stamps
    QSet<QString> am; // the morning markers
    QSet<QString> pm; // the afternoon markers
    QHash<QString, int> months; // month names (full and short) to 1 ... 12
};

// The words of every locale's stamps, gathered once from samples written the way the
// dated lists write them (short date, long time without the time zone).
const StampWords &stampWords()
{
    static const StampWords words = [] {
        StampWords result;
        static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
        // One morning and one afternoon time, so that both markers appear in the samples where a
        // locale writes them.
        const std::array samples = { QDateTime(QDate(2024, 2, 1), QTime(1, 2, 3)),
            QDateTime(QDate(2024, 11, 22), QTime(13, 4, 5)) };
        const auto locales = QLocale::matchingLocales(
            QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        for (const QLocale &locale : locales) {
            const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
            const QString timeFormat
                = locale.timeFormat(QLocale::LongFormat).replace(zone, QStringLiteral(" "));
            for (const QDateTime &sample : samples) {
                for (const QString &word : wordsOf(locale.toString(sample.date(), dateFormat)))
                    result.all.insert(word);
                for (const QString &word : wordsOf(locale.toString(sample.time(), timeFormat)))
                    result.all.insert(word);
            }
            for (int month = 1; month <= 12; ++month) {
                for (const QString &name : { locale.monthName(month, QLocale::LongFormat),
                         locale.monthName(month, QLocale::ShortFormat),
                         locale.standaloneMonthName(month, QLocale::LongFormat),
                         locale.standaloneMonthName(month, QLocale::ShortFormat) }) {
                    const QStringList nameWords = wordsOf(name);
                    // A name such as 1月 leaves only 月, the same for each month, so names of one
                    // letter are not used; nor are names of several words.
                    if (nameWords.size() == 1 && nameWords.front().size() > 1) {
                        result.all.insert(nameWords.front());
                        // A word that two locales use for different months keeps the month
                        // inserted last.
                        result.months.insert(nameWords.front(), month);
                    }
                }
            }
            for (const QString &word : wordsOf(locale.amText())) {
                result.all.insert(word);
                result.am.insert(word);
            }
            for (const QString &word : wordsOf(locale.pmText())) {
                result.all.insert(word);
                result.pm.insert(word);
            }
        }
        return result;
    }();
    return words;
}

struct Number {
    int value;
    // Leading zeros count: 05 has two digits. The length helps to tell a year from a day or month.
    int digits;
};

// Assigns the three numbers in the given order; nullopt when one has the wrong length or the date
// does not exist. order needs at least three characters, and one that is neither d nor M means the
// year.
std::optional<QDate> dateIn(const std::array<Number, 3> &n, QStringView order)
{
    int day = 0;
    int month = 0;
    int year = 0;
    for (int i = 0; i < 3; ++i) {
        const Number &field = n[std::size_t(i)];
        switch (order[i].unicode()) {
        case u'd':
            if (field.digits > 2)
                return std::nullopt;
            day = field.value;
            break;
        case u'M':
            if (field.digits > 2)
                return std::nullopt;
            month = field.value;
            break;
        default:
            if (field.digits != 2 && field.digits != 4)
                return std::nullopt;
            // Two digits below 50 fall in the 2000s: 49 becomes 2049, 50 becomes 1950.
            year = field.digits == 2 ? field.value + (field.value < 50 ? 2000 : 1900) : field.value;
            break;
        }
    }
    const QDate date(year, month, day);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

} // namespace

QString dateFieldOrder(const QString &format)
{
    const qsizetype d = format.indexOf(u'd');
    const qsizetype m = format.indexOf(u'M');
    const qsizetype y = format.indexOf(u'y');
    if (d < 0 || m < 0 || y < 0)
        return QStringLiteral("dMy");
    // yyyy-MM-dd gives yMd and M/d/yy gives Mdy; a year-first format with the day before the month
    // ends as dMy.
    if (y < m && m < d)
        return QStringLiteral("yMd");
    if (m < d)
        return QStringLiteral("Mdy");
    return QStringLiteral("dMy");
}

std::optional<QDateTime> parseAnyLocaleDate(
    QStringView text, QStringView order, const QString &am, const QString &pm)
{
    const StampWords &known = stampWords();
    const QString userAm = am.toCaseFolded();
    const QString userPm = pm.toCaseFolded();
    std::vector<Number> numbers;
    int isPm = -1; // -1 no marker, 0 morning, 1 afternoon
    int monthByName = 0;
    bool seenAny = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c.isDigit()) {
            seenAny = true;
            Number n { 0, 0 };
            // Stops after a fifth digit, which is enough to refuse the number and keeps value from
            // overflowing.
            while (i < text.size() && text[i].isDigit() && n.digits < 5) {
                n.value = n.value * 10 + text[i].digitValue();
                ++n.digits;
                ++i;
            }
            if (n.digits > 4)
                return std::nullopt;
            numbers.push_back(n);
            continue;
        }
        if (isWordChar(c)) {
            if (!seenAny)
                return std::nullopt; // a date begins with its first number
            qsizetype end = i;
            while (end < text.size() && isWordChar(text[end]))
                ++end;
            const QString word = text.sliced(i, end - i).toString().toCaseFolded();
            i = end;
            if (!known.all.contains(word))
                return std::nullopt;
            // Only a single word can equal the user's marker. One such as p.m. arrives as p and m
            // and is left to the known sets, where a word found in both decides nothing.
            if (!userPm.isEmpty() && word == userPm)
                isPm = 1;
            else if (!userAm.isEmpty() && word == userAm)
                isPm = 0;
            else if (known.pm.contains(word) != known.am.contains(word))
                isPm = known.pm.contains(word) ? 1 : 0;
            else if (const auto month = known.months.constFind(word);
                     month != known.months.cend() && monthByName == 0 && numbers.size() <= 2)
                monthByName = *month;
            continue;
        }
        ++i; // a separator
    }

    // The date: three numbers, or two around a month's name.
    const std::size_t dateNumbers = monthByName ? 2 : 3;
    // The min keeps the unsigned subtraction from wrapping when there are too few numbers.
    // 1.2.2024 13:04 has five: three for the date, two for the time.
    const std::size_t timeNumbers = numbers.size() - std::min(numbers.size(), dateNumbers);
    if (numbers.size() < dateNumbers || (timeNumbers != 0 && timeNumbers != 2 && timeNumbers != 3))
        return std::nullopt;
    std::optional<QDate> date;
    if (monthByName) {
        // Day and year: a four-digit number is the year, else the user's order decides.
        const bool yearFirst = numbers[0].digits == 4
            || (numbers[1].digits != 4 && order.indexOf(u'y') < order.indexOf(u'd'));
        // 22 Nov 2024 and 2024 Nov 22 both give day 22; 24 Nov 22 means the year 2024 only when
        // the user's order puts y before d.
        const Number day = yearFirst ? numbers[1] : numbers[0];
        const Number year = yearFirst ? numbers[0] : numbers[1];
        const std::array<Number, 3> fields = { day, Number { monthByName, 1 }, year };
        date = dateIn(fields, u"dMy");
    } else {
        const std::array<Number, 3> fields = { numbers[0], numbers[1], numbers[2] };
        // The user's order settles ambiguous dates. With Mdy, 2/1/2024 is February 1, while
        // 13/2/2024 has no month 13 and falls through to dMy: February 13.
        for (const QStringView candidate :
            { order, QStringView(u"dMy"), QStringView(u"Mdy"), QStringView(u"yMd") }) {
            if ((date = dateIn(fields, candidate)))
                break;
        }
    }
    if (!date)
        return std::nullopt;
    QTime time(0, 0);
    if (timeNumbers > 0) {
        for (std::size_t i = dateNumbers; i < numbers.size(); ++i) {
            if (numbers[i].digits > 2)
                return std::nullopt;
        }
        int hour = numbers[dateNumbers].value;
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13; an hour of 13 or more is kept even
        // with a marker.
        if (isPm >= 0 && hour >= 1 && hour <= 12)
            hour = hour % 12 + (isPm ? 12 : 0);
        time = QTime(hour, numbers[dateNumbers + 1].value,
            timeNumbers == 3 ? numbers[dateNumbers + 2].value : 0);
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(*date, time);
}

} // namespace quor
