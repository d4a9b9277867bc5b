#pragma once

#include <QString>

namespace quor::textcut {

// The text from `from` up to (not including) the next `end`, or to the end of the text;
// empty when `from` is not in the text.
inline QString upTo(const QString &text, qsizetype from, const QString &end)
{
    if (from < 0 || from > text.size())
        return {};
    const qsizetype stop = text.indexOf(end, from);
    return text.mid(from, stop < 0 ? -1 : stop - from);
}

// The position right after the first `what` at or after `from`; -1 when there is none.
inline qsizetype after(const QString &text, const QString &what, qsizetype from)
{
    if (from < 0)
        return -1;
    const qsizetype at = text.indexOf(what, from);
    return at < 0 ? -1 : at + what.size();
}

} // namespace quor::textcut
