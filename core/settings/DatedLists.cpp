#include "DatedLists.h"

namespace quor {

QStringList cleanDatedList(const QStringList &lines, const DateTimeText &dates)
{
    // Whether a line is bad depends on that line alone, so one pass that drops every bad
    // line is already the result that repeated passes settle on.
    QStringList good;
    good.reserve(lines.size());
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || line.indexOf(u'=', eq + 1) >= 0)
            continue;
        if (dates.parse(line.sliced(eq + 1)))
            good.append(line);
    }
    return good;
}

} // namespace quor
