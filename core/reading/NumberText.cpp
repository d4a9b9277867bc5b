/*
 * Converts digits cut out of a page to an int, with nullopt for whatever is not exactly one number
 * in range.
 */
#include "reading/NumberText.h"

#include <QString>

#include <limits>

namespace quor {

std::optional<int> toNumber(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;

    // Accumulated as a negative number, whose range reaches the lowest int.
    constexpr qint64 lowest = std::numeric_limits<int>::min();
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 - (c - u'0');
        // Checked at each digit, so value stays far inside 64 bits however long the text is.
        if (value < lowest)
            return std::nullopt;
    }
    if (!negative) {
        value = -value;
        // 2147483648 passes the check in the loop as a negative and is refused here; -2147483648
        // is accepted.
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<int> toNumberWithoutSeparators(QStringView text)
{
    QString digits;
    digits.reserve(text.size());
    // Marks are dropped wherever they stand: 1.5 reads as 15.
    for (const QChar c : text) {
        if (c != u'.' && c != u',')
            digits.append(c);
    }
    return toNumber(digits);
}

} // namespace quor
