/*
 * Builds the HTML of alley and fight pages by filling text templates. The small functions each
 * give one piece of a body; with() puts such pieces into a Page with default values, and page()
 * wraps that in the top bar and the own stats. result() is a whole page by itself and does not
 * pass through page().
 */
#include "FightPages.h"

namespace quor::test::FightPages {

namespace {

// The order here is the order of the values in every stats array, so the two must change together.
const char *const StatNames[7]
    = { "Здоровье", "Сила", "Ловкость", "Выносливость", "Хитрость", "Внимательность", "Харизма" };

QString stats(const std::array<int, 7> &values)
{
    QString html = QStringLiteral("<DIV class=stats>");
    for (size_t i = 0; i < values.size(); ++i)
        html += QStringLiteral("<DIV class=label><B>%1</B><SPAN class=num>%2</SPAN></DIV>")
                    .arg(QString::fromUtf8(StatNames[i]))
                    .arg(values[i]);
    return html + QStringLiteral("</DIV>");
}

} // namespace

// The own stats are placed before the body, so an opponent in the body gives the second set of
// labels on the page. A wanted level of 2 is written as (2 + 5) * 10 = 70; a reader takes the
// digits before the zero, 7, and subtracts 5 again.
QString page(const Page &p)
{
    // The wanted level: the digits after "H: " up to the first zero, less 5.
    const QString wanted = p.wanted == -100
        ? QString()
        : QStringLiteral("<I class=end>+5</I><SPAN class=wanted>H: %1</SPAN>")
              .arg((p.wanted + 5) * 10);
    // Each arg() fills the lowest numbered marker left, in all its places, so the order of the
    // calls must follow the numbers. The last call fills three markers at once, which keeps
    // percent signs in the body from being taken for markers.
    return QStringLiteral("<HTML><HEAD><TITLE>%1</TITLE></HEAD><BODY><DIV class=header>"
                          "<A href=\"/player/\">pers</A> <A href=\"/alley/\">alley</A> "
                          "<A href=\"/square/\">square</A></DIV>"
                          "<SPAN class=gold title=\"Монет: %2\">%2</SPAN>"
                          "<SPAN id=currenthp>%3</SPAN>/<SPAN id=maxhp>%4</SPAN>%5"
                          "%6%7</BODY></HTML>")
        .arg(p.title)
        .arg(p.gold)
        .arg(p.hp)
        .arg(p.maxHp)
        .arg(wanted, stats(p.ownStats), p.body);
}

Page with(const QString &body, const QString &title)
{
    Page p;
    p.body = body;
    p.title = title;
    return p;
}

QString rest(const QString &timer)
{
    return QStringLiteral("<P class=rest>Отдохните после драки: <SPAN class=timer>%1</SPAN></P>")
        .arg(timer);
}

QString patrolOffer()
{
    return QStringLiteral("<FORM action=/alley/patrol/ method=post><SELECT name=time>"
                          "<OPTION value=1>10 минут</OPTION><OPTION value=2>20 минут</OPTION>"
                          "</SELECT></FORM>");
}

QString searchForms()
{
    // The three onclick scripts differ, so FakeSite::onclick can route each button by a distinct
    // part, such as "search();" for the first.
    return QStringLiteral(
        "<FORM id=searchForm><SELECT name=type><OPTION value=1>равных</OPTION>"
        "<OPTION value=2>слабых</OPTION><OPTION value=3>сильных</OPTION></SELECT>"
        "<DIV class=button onclick=\"this.innerHTML='Поиск...';search();\">Искать</DIV></FORM>"
        "<FORM id=searchLevelForm><INPUT name=minlevel> <INPUT name=maxlevel>"
        "<DIV class=button onclick=\"$('#searchLevelForm').submit();\">Искать</DIV></FORM>"
        "<FORM id=searchNameForm><INPUT name=nick>"
        "<DIV class=button onclick=\"searchNameForm.submit();\">Найти</DIV></FORM>");
}

QString opponent(const Opponent &o)
{
    const QString clan = o.clan.isEmpty()
        ? QString()
        : QStringLiteral("<I class=arrived></I><A href=\"/clan/12/\"><IMG class=clan-icon "
                         "title=\"%1\" src=\"/images/clan/12.png\"></A>")
              .arg(o.clan);
    return QStringLiteral("<DIV class=fighter2><SPAN class=user>%1<A href=\"/player/345/\">%2</A>"
                          "<SPAN class=level>[%3]</SPAN></SPAN>%4"
                          "<DIV class=button onclick=\"Attack(345);\">Напасть</DIV></DIV>")
        .arg(clan, o.nick)
        .arg(o.level)
        .arg(stats(o.stats));
}

QString searchAgainLink()
{
    // The link ends in "#" while the SearchAgain address does not, so the two match only after the
    // fragment is dropped.
    return QStringLiteral("<A href=\"/alley/search/again/#\">Искать другого</A>");
}

QString result(
    const QString &winner, const QString &money, const QString &experience, const QString &ore)
{
    // The money is always written, while an empty experience or ore leaves out its whole piece.
    // With "1,234", "17" and "2" the text names all three, joined by " и ".
    QString loot = QStringLiteral("получает <SPAN class=tugriki>%1</SPAN>").arg(money);
    if (!experience.isEmpty())
        loot += QStringLiteral(" и <SPAN class=expa>%1</SPAN>").arg(experience);
    if (!ore.isEmpty())
        loot += QStringLiteral(" и %1 <IMG src=\"/images/ico_krist1.png\">").arg(ore);
    return QStringLiteral("<HTML><HEAD><TITLE>Бой</TITLE></HEAD><BODY><DIV class=header>"
                          "<A href=\"/alley/\">alley</A></DIV><H2>Результат боя №4711</H2>"
                          "<DIV>Победитель: <SPAN class=user><B>%1 [7]</B></SPAN> %2</DIV>"
                          "</BODY></HTML>")
        .arg(winner, loot);
}

} // namespace quor::test::FightPages
