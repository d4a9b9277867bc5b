#pragma once

#include <QString>

#include <optional>

namespace quor {

// What the metro reads from its pages: the markers and the three values (the ore chance,
// the rat's level, the amount a dig found). Pure functions of the page text.
namespace MetroPage {

// A metro page (at the start of a pass: a search is running).
inline const QString AnyTitle = QStringLiteral("Метро</TITLE>");
// The metro page whose countdown has run out, and the one without a countdown.
inline const QString TitleRunOut = QStringLiteral("<TITLE>[00:00:00] Метро</TITLE>");
inline const QString PlainTitle = QStringLiteral("<TITLE>Метро</TITLE>");
// The same two as the rat hunt tests them.
inline const QString HeadTitleRunOut = QStringLiteral("<HEAD><TITLE>[00:00:00] Метро</TITLE>");
inline const QString HeadPlainTitle = QStringLiteral("<HEAD><TITLE>Метро</TITLE>");
// The ore search's countdown has finished.
inline const QString SearchOver = QStringLiteral("id=metrodig class=value timer=\"-1\"");
// The chance line of a finished search, and its value while still empty.
inline const QString ChanceLine = QStringLiteral(">Шанс найти руду в этом месте");
inline const QString ChanceEmpty = QStringLiteral("<B id=ore_chance></B>");
inline const QString ChanceValue = QStringLiteral("<B id=ore_chance>");
// The rat search found nothing.
inline const QString NoRatFound
    = QStringLiteral(">Вы долго бродили по темным коридорам, но так и не см");
inline const QString RatLevelEmpty = QStringLiteral("<SPAN id=ratlevel></SPAN>");
inline const QString RatLevel = QStringLiteral("<SPAN id=ratlevel>");
// The event in which everything breaks, and the way out of it.
inline const QString EverythingBroke = QStringLiteral("Все сломалось!</H1>");
inline const QString SlipAway = QStringLiteral("Улизнуть, пока не заметили");
// A dig that found ore; the amount follows.
inline const QString DigSucceeded = QStringLiteral("success>Раскопка была успешной,");

// A rat is shown: the welcome without a rat is hidden by its style (the style written
// before or after the id), or a page-script library's expando numbers the rat's block.
// That expando is written into the page text only by the old engine, never by today's
// ones, so the two style markers are what finds a rat.
bool ratShown(const QString &text);

// The ore-search wait ends: the title's countdown has run out or the title has none,
// the chance line is filled, or a rat is shown.
bool oreSearchOver(const QString &text);

// A value as read, with the text it was read from (the history shows the text).
struct Reading {
    QString text;
    std::optional<int> value;
};

// The chance after "<B id=ore_chance>" up to "%"; unreadable: 101 (the bot digs).
Reading oreChance(const QString &text);
constexpr int UnreadableChance = 101;
// The rat's level after "<SPAN id=ratlevel>" up to "<"; unreadable: 1.
Reading ratLevel(const QString &text);
constexpr int UnreadableRatLevel = 1;
// The dug amount: after the fourth '>' from the success marker, up to "<"; unreadable:
// nothing is counted.
Reading dugAmount(const QString &text);

} // namespace MetroPage

} // namespace quor
