#pragma once

#include <QString>
#include <QStringView>

namespace quor {

// The character that ScanValue counts. Usually any occurrence of one character; with
// precededBy set, an occurrence counts only when the text directly before it is exactly
// precededBy (the wanted level counts a space only right after "H:"). Characters before
// the start of the text match nothing.
struct Separator {
    constexpr Separator(char16_t c)
        : character(c)
    { }
    constexpr Separator(char16_t c, QStringView before)
        : character(c)
        , precededBy(before)
    { }

    bool matches(QStringView text, qsizetype i) const
    {
        return text[i] == character
            && (precededBy.isEmpty()
                || (i >= precededBy.size()
                    && text.sliced(i - precededBy.size(), precededBy.size()) == precededBy));
    }

    char16_t character;
    QStringView precededBy;
};

// The one way values are read out of a page: from the first occurrence of marker, count
// separators (the marker's own characters included); once k of them have been counted,
// collect the characters that follow up to the terminator. A separator met while
// collecting is collected too and ends the collecting (the count has passed k). When the
// marker is absent the scan starts before the first character of the text, so the value
// is whatever follows the text's k-th separator. Empty when fewer than k separators
// follow the start. Pure: it neither pumps events nor keeps anything between calls.
QString ScanValue(
    QStringView text, QStringView marker, Separator separator, int k, char16_t terminator);

} // namespace quor
