#pragma once

#include <QByteArray>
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

// Rows of a players' table as the game writes them (links, images, classes, expando
// attributes, inline styles, entities, Cyrillic text), appended to `page` until it holds
// about `size` bytes: the bulk of the engine benches' 300 KB page.
inline void appendPlayerRows(QByteArray &page, qsizetype size)
{
    for (int row = 0; page.size() < size; ++row) {
        page += QStringLiteral(
            "<tr><td class=\"name\"><a href=\"/player/%1/\" class=\"user\">Игрок_%1</a> "
            "<span class=\"level\">[%2]</span></td><td><img src=\"/img/clan%2.png\" "
            "title=\"Клан номер %2\" alt=\"\"><i class=\"stat\" rel=\"health\"></i>"
            "<span id=\"hp%1\" class=\"value\" timer=\"-1\">1&nbsp;234</span></td><td "
            "style=\"display: none; color: red\" data-id=\"%1\" onclick=\"alleyAttack(%1, "
            "&quot;go&quot;)\">Атаковать &amp; ограбить</td></tr>\n")
                    .arg(row)
                    .arg(row % 40)
                    .toUtf8();
    }
}

} // namespace quor::bench
