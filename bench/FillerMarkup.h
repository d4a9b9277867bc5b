#pragma once

#include <QString>

namespace quor::bench {

// Page text that holds none of the bot's markers (table rows of other players), repeated
// up to about size characters: the bulk of a real-size game page.
inline QString fillerMarkup(qsizetype size)
{
    const QString row = QStringLiteral(
        "<TR><TD class=cell><A href=\"/player/12345/\">Игрок</A> <SPAN class=lvl>[7]</SPAN>"
        "</TD><TD><IMG src=\"/img/icon.png\" alt=\"\"> 1 234 / 5 678</TD></TR>\n");
    QString text;
    text.reserve(size + row.size());
    while (text.size() < size)
        text += row;
    return text;
}

} // namespace quor::bench
