/*
 * Cuts the HTML of the victim list into one text per table row and picks the fields out of each by
 * fixed markers.
 */
#include "huntclub/VictimList.h"

#include "reading/NumberText.h"
#include "reading/TextCut.h"

namespace quor {

using textcut::after;
using textcut::upTo;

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
        // One character further is enough not to find the same "</TR" again. Table rows after the
        // list become blocks too; HuntClub::skipped drops those without the attack text.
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
        // The title may stand in quotes or not: n title="Abc" src= and n title=Abc src= both give
        // Abc.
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
