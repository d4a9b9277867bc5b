#pragma once

#include <QString>
#include <QStringList>

namespace quor {

// One victim of the hunting club's list as its row shows it: nick, clan ("0" for none)
// and level (-1 when it is no whole number), with the level's text.
struct Victim {
    QString Nick;
    QString Clan = QStringLiteral("0");
    int Level = -1;
    QString LevelText;
    // The row offers the attack (">Атаковать<").
    bool Attackable = false;
};

// The list page cut into victim blocks: the first starts at the first "<TD class=name>",
// each ends before the "<" of the next "</TR", and the next starts at that "<" + 1. No
// blocks when the page shows no victim cell; text after the last "</TR" is no block.
QStringList victimBlocks(const QString &pageText);

// The victim of one block: the nick after the first ">" behind "/player/" up to the next
// "<"; the clan after "n title=" (counted from "/clan/") up to " src=", without double
// quotes; the level between the "[" behind "class=level" and the next "]".
Victim readVictim(const QString &block);

} // namespace quor
