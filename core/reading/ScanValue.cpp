#include "reading/ScanValue.h"

namespace quor {

namespace {

// The index of the first separator at or after from, or -1.
qsizetype nextSeparator(QStringView text, qsizetype from, const Separator &separator)
{
    for (;;) {
        from = text.indexOf(QChar(separator.character), from);
        if (from < 0 || separator.matches(text, from))
            return from;
        ++from;
    }
}

} // namespace

QString ScanValue(
    QStringView text, QStringView marker, Separator separator, int k, char16_t terminator)
{
    // An absent marker puts the scan before the text; that position matches nothing,
    // so the scan effectively begins at the first character.
    qsizetype i = qMax<qsizetype>(text.indexOf(marker), 0);

    for (int count = 0; count < k; ++count) {
        const qsizetype found = nextSeparator(text, i, separator);
        if (found < 0)
            return {};
        i = found + 1;
    }

    // Count = k: collect up to the terminator; the next separator is collected and then
    // raises the count past k, after which nothing more is collected.
    const qsizetype begin = i;
    for (; i < text.size(); ++i) {
        if (text[i] == terminator)
            break;
        if (separator.matches(text, i)) {
            ++i;
            break;
        }
    }
    return text.sliced(begin, i - begin).toString();
}

} // namespace quor
