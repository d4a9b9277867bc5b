/*
 * Builds game pages as HTML strings from plain values, so a test can choose what the bot will
 * find. Full pages are a body, mostly opened by the shared top bar with gold and ore, wrapped by
 * document(); characterExtra() and feedDialog() return bare fragments for a caller to place in a
 * page. The functions keep no state, and the values go into the markup unescaped, so they must
 * already be valid there.
 */
#include "CarePages.h"

namespace quor::test::CarePages {

namespace {

// Each amount appears twice, in the title and as text, and arg() fills both places at once:
// topBar(5000) shows 5000 gold and the default 250 ore.
QString topBar(int gold, int ore = 250)
{
    return QStringLiteral("<DIV class=header><A href=\"/player/\">pers</A> "
                          "<A href=\"/alley/\">alley</A></DIV>"
                          "<SPAN class=gold title=\"Монет: %1\">%1</SPAN>"
                          "<SPAN class=ruda title=\"Руды: %2\">%2</SPAN>")
        .arg(gold)
        .arg(ore);
}

QString document(const QString &title, const QString &body)
{
    // The two-argument arg() fills both places in one pass, so a percent sign inside the title or
    // body is not taken for a placeholder.
    return QStringLiteral("<HTML><HEAD><TITLE>%1</TITLE></HEAD><BODY>%2</BODY></HTML>")
        .arg(title, body);
}

} // namespace

// Pieces are appended in a fixed order: shop links, trainer button, inventory, pet block, training
// buttons. In the inventory each picture comes directly before its own button, which ties the two
// together by position.
QString characterExtra(const Owned &o)
{
    QString m = QStringLiteral("<DIV class=shops><A href=\"/shop/kiosk/\">Киоске</A> "
                               "<A href=\"/shop/pets/\">Зоомагазине</A></DIV>");
    if (o.trainer)
        m += QStringLiteral("<DIV class=button onclick=\"document.location.href='/trainer/';\">"
                            "Тренер</DIV>");
    m += QStringLiteral("<DIV class=inventory>");
    if (o.mixture)
        m += QStringLiteral("<IMG src=\"/images/obj/drugs4.png\"><DIV class=button "
                            "data-id=\"mikstura\" onclick=\"useItem('mikstura')\">Выпить</DIV>");
    if (o.syrup)
        m += QStringLiteral("<IMG src=\"/images/obj/drugs5.png\"><DIV class=button "
                            "data-id=\"sirop\" onclick=\"useItem('sirop')\">Выпить</DIV>");
    // The id is written without quotes as a script argument, so it should be a number, as in
    // petFoodConfirm(7001, 'petfood1').
    if (o.food50)
        m += QStringLiteral("<IMG src=\"/images/obj/petfood1.png\"><DIV class=button "
                            "onclick=\"petFoodConfirm(%1, 'petfood1');\">Дать</DIV>")
                 .arg(o.food50Id);
    if (o.food100)
        m += QStringLiteral("<IMG src=\"/images/obj/petfood2.png\"><DIV class=button "
                            "onclick=\"petFoodConfirm(%1, 'petfood2');\">Дать</DIV>")
                 .arg(o.food100Id);
    m += QStringLiteral("</DIV>");
    // The pair is current then maximum: {30, 120} reads "Жизни: 30/120". This block does not
    // depend on the number of training buttons below.
    if (o.petHp)
        m += QStringLiteral("<DIV class=pet><SPAN>Друг хозяина</SPAN><BR><SPAN class=brown>"
                            "Жизни: %1/%2</SPAN></DIV>")
                 .arg(o.petHp->first)
                 .arg(o.petHp->second);
    // Addresses count from 1: with pets = 2 the buttons lead to train/1/ and train/2/, and with 0
    // there are none.
    for (int i = 0; i < o.pets; ++i)
        m += QStringLiteral("<DIV class=button onclick=\"AngryAjax.goToUrl('/petarena/train/%1/');"
                            "\">Дрессировать</DIV>")
                 .arg(i + 1);
    return m;
}

// The onclick attribute is in single quotes because its JSON argument contains double quotes.
QString feedDialog(const QString &id)
{
    return QStringLiteral("<DIV class=alert><DIV class=button "
                          "onclick='callbacks[1](this, {\"food\":%1});'>Да</DIV></DIV>")
        .arg(id);
}

// A rest or coma timer does not remove the skills; a page that offers no training needs its prices
// emptied too.
QString petArena(const PetArenaPage &p)
{
    // Both tables share their index with PetArenaPage::prices, so their order must change
    // together.
    static const char16_t *names[] = { u"Нацеленность", u"Преданность", u"Массивность" };
    static const char16_t *kinds[] = { u"focus", u"loyality", u"mass" };
    QString body = topBar(5000) + p.earlierTimer;
    body += QStringLiteral("<H2>Дрессировка питомца</H2>");
    // With afterTag the marker directly follows the P tag, otherwise the word "Ваш" stands between
    // them. The seconds are only in the timer attribute: "90" gives timer="90" while the visible
    // text stays 00:00:00.
    const auto timerBlock = [](const QString &marker, const QString &seconds, bool afterTag) {
        return (afterTag ? QStringLiteral("<P class=rest>") + marker
                         : QStringLiteral("<P class=rest>Ваш ") + marker)
            + QStringLiteral(" <SPAN class=timer timer=\"%1\">00:00:00</SPAN></P>").arg(seconds);
    };
    if (!p.rest.isEmpty())
        body += timerBlock(QStringLiteral("Питомец отдыхает:"), p.rest, p.restAfterTag);
    if (!p.coma.isEmpty())
        body += timerBlock(
            QStringLiteral("Он самостоятельно вылечится через:"), p.coma, p.comaAfterTag);
    for (int i = 0; i < 3; ++i) {
        // Skipping leaves the index alone, so an empty prices[1] still pairs the third price with
        // "mass".
        if (p.prices[size_t(i)].isEmpty())
            continue;
        body += QStringLiteral("<DIV class=skill><B>%1</B><SPAN class=price><SPAN "
                               "class=tugriki>%2</SPAN></SPAN><DIV class=button "
                               "onclick=\"petarena.train('%3', 1);\">Тренировать</DIV></DIV>")
                    .arg(QString::fromUtf16(names[i]), p.prices[size_t(i)],
                        QString::fromUtf16(kinds[i]));
    }
    return document(QStringLiteral("Дрессировка"), body);
}

// The gold only fills the top bar; it is not compared with the prices, so the shortOfMoney flags
// alone decide which buttons are enabled.
QString trainer(const std::array<TrainerAbility, 7> &abilities, int gold)
{
    static const char16_t *names[] = { u"Здоровье", u"Сила", u"Ловкость", u"Выносливость",
        u"Хитрость", u"Внимательность", u"Харизма" };
    // These names match the labels above by index and serve both as the row's rel and as the
    // argument of trainer.train().
    static const char16_t *rels[] = { u"health", u"strength", u"dexterity", u"resistance",
        u"intuition", u"attention", u"charism" };
    QString list = QStringLiteral("<UL class=stats>");
    for (size_t i = 0; i < abilities.size(); ++i) {
        const TrainerAbility &a = abilities[i];
        list += QStringLiteral("<LI class=stat rel=\"%1\"><DIV class=label><B>%2</B></DIV>")
                    .arg(QString::fromUtf16(rels[i]), QString::fromUtf16(names[i]));
        // Here the price is shown as the missing amount, and the button has no onclick, so besides
        // its rel it differs from an enabled one in having no action.
        if (a.shortOfMoney) {
            list += QStringLiteral("<DIV class=c>Не хватает <SPAN class=tugriki>%1</SPAN></DIV>"
                                   "<DIV class=button rel=\"disabled\">Тренировать</DIV>")
                        .arg(a.price);
        } else {
            list += QStringLiteral("<SPAN class=tugriki>%1</SPAN><DIV class=button "
                                   "rel=\"enabled\" onclick=\"trainer.train('%2');\">"
                                   "Тренировать</DIV>")
                        .arg(a.price, QString::fromUtf16(rels[i]));
        }
        list += QStringLiteral("</LI>");
    }
    list += QStringLiteral("</UL><H3>Советы тренера</H3>");
    return document(QStringLiteral("Тренер"), topBar(gold) + list);
}

QString kiosk(int gold)
{
    return document(QStringLiteral("Киоск"),
        topBar(gold)
            + QStringLiteral("<DIV class=button data-item=\"51\" onclick=\"shop.buy(51);\">"
                             "Микстура</DIV><DIV class=button data-item=\"83\" "
                             "onclick=\"shop.buy(83);\">Сироп</DIV>"));
}

// Varies the ore and fixes gold at 5000, whereas kiosk() varies the gold and keeps the default
// ore.
QString petShop(int ore)
{
    return document(QStringLiteral("Зоомагазин"),
        topBar(5000, ore)
            + QStringLiteral("<DIV class=button data-item=\"49\" onclick=\"shop.buy(49);\">"
                             "Корм +50%</DIV><DIV class=button data-item=\"50\" "
                             "onclick=\"shop.buy(50);\">Корм +100%</DIV>"));
}

} // namespace quor::test::CarePages
