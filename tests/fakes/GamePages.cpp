/*
 * Builds complete pages of the fake game and of the maker's site from text templates. The
 * character and home pages share the links of header(), while the login and error pages go without
 * them, so those links tell a logged-in page from the others.
 */
#include "GamePages.h"

namespace quor::test::GamePages {

namespace {

QString header()
{
    return QStringLiteral("<DIV class=header><A href=\"/player/\">pers</A> "
                          "<A href=\"/alley/\">alley</A></DIV>");
}

} // namespace

QString characterPage(const CharacterValues &v)
{
    // The seven stats are fixed and all different, 10 to 16, so a reader that mixes up two labels
    // gets a wrong number. The nick fills both of its places in one call. The extra markup goes in
    // last, so percent signs in it are not taken for markers.
    return QStringLiteral(
        "<HTML><HEAD><TITLE>Персонаж</TITLE></HEAD><BODY>%1"
        "<SPAN class=gold title=\"Монет: %2\">%2</SPAN>"
        "<SPAN class=ruda title=\"Руды: %3\">%3</SPAN>"
        "<SPAN id=currenthp>%4</SPAN>/<SPAN id=maxhp>%5</SPAN>"
        "<A href=\"/player/\"><IMG class=avatar src=\"/a.png\"></A><B>%6 Pupkin</B>"
        "<SPAN class=user><A class=name href=\"/player/1/\">%6</A> [%7]</SPAN>"
        "<DIV class=label><B>Здоровье</B><SPAN>10</SPAN></DIV>"
        "<DIV class=label><B>Сила</B><SPAN>11</SPAN></DIV>"
        "<DIV class=label><B>Ловкость</B><SPAN>12</SPAN></DIV>"
        "<DIV class=label><B>Выносливость</B><SPAN>13</SPAN></DIV>"
        "<DIV class=label><B>Хитрость</B><SPAN>14</SPAN></DIV>"
        "<DIV class=label><B>Внимательность</B><SPAN>15</SPAN></DIV>"
        "<DIV class=label><B>Харизма</B><SPAN>16</SPAN></DIV>"
        "%8</BODY></HTML>")
        .arg(header())
        .arg(v.gold)
        .arg(v.ore)
        .arg(v.hp)
        .arg(v.maxHp)
        .arg(v.nick)
        .arg(v.level)
        .arg(v.extra);
}

QString homePage()
{
    return QStringLiteral("<HTML><HEAD><TITLE>Игра</TITLE></HEAD><BODY>%1<P>Добро пожаловать"
                          "</P></BODY></HTML>")
        .arg(header());
}

QString loginPage()
{
    return QStringLiteral(
        "<HTML><HEAD><TITLE>Вход</TITLE></HEAD><BODY>"
        "<FORM action=/login/ method=post><INPUT name=email> "
        "<INPUT type=password name=password> <INPUT type=checkbox id=login-remember "
        "name=remember><LABEL for=login-remember>Запомнить</LABEL> "
        "<INPUT type=submit value=Войти></FORM></BODY></HTML>");
}

QString errorPage(const QString &marker)
{
    return QStringLiteral("<HTML><HEAD><TITLE>%1</TITLE></HEAD><BODY><H1>%1</H1></BODY></HTML>")
        .arg(marker);
}

QString makerPage(bool oldVersion)
{
    // Both variants link to the same path; the version notice is only the fragment after "#", so a
    // reader has to look at the link's full text.
    return QStringLiteral("<html><body><a href=\"%1\">Quor</a></body></html>")
        .arg(
            oldVersion ? QStringLiteral("/quor.php#oldversion33453") : QStringLiteral("/quor.php"));
}

} // namespace quor::test::GamePages
