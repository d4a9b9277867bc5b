#include "huntclub/VictimList.h"

#include "reading/NumberText.h"

namespace quor {

namespace {

// The text from `from` up to (not including) the next `end`, or to the end of the text;
// empty when `from` is not in the text.
QString upTo(const QString &text, qsizetype from, const QString &end)
{
    if (from < 0 || from > text.size())
        return {};
    const qsizetype stop = text.indexOf(end, from);
    return text.mid(from, stop < 0 ? -1 : stop - from);
}

// The position right after the first `what` at or after `from`; -1 when there is none.
qsizetype after(const QString &text, const QString &what, qsizetype from)
{
    if (from < 0)
        return -1;
    const qsizetype at = text.indexOf(what, from);
    return at < 0 ? -1 : at + what.size();
}

} // namespace

QStringList victimBlocks(const QString &pageText)
{
    QStringList blocks;
    qsizetype start = pageText.indexOf(QStringLiteral("<TD class=name>"));
    if (start < 0)
        return blocks;
    for (;;) {
        const qsizetype end = pageText.indexOf(QStringLiteral("</TR"), start);
        if (end < 0)
            return blocks;
        blocks.append(pageText.mid(start, end - start));
        start = end + 1;
    }
}

Victim readVictim(const QString &block)
{
    Victim victim;
    victim.Nick
        = upTo(block, after(block, QStringLiteral(">"), block.indexOf(QStringLiteral("/player/"))),
            QStringLiteral("<"));
    const qsizetype clan = block.indexOf(QStringLiteral("/clan/"));
    if (clan >= 0) {
        victim.Clan
            = upTo(block, after(block, QStringLiteral("n title="), clan), QStringLiteral(" src="));
        victim.Clan.remove(u'"');
    }
    victim.LevelText = upTo(block,
        after(block, QStringLiteral("["), block.indexOf(QStringLiteral("class=level"))),
        QStringLiteral("]"));
    victim.Level = toNumber(victim.LevelText).value_or(-1);
    victim.Attackable = block.contains(QStringLiteral(">Атаковать<"));
    return victim;
}

} // namespace quor
