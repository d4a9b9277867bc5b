#include "BankWorld.h"

namespace quor::test {

QString BankWorld::url(const char *path)
{
    return GamePages::Base + QString::fromLatin1(path);
}

BankWorld::BankWorld(BotHarness &harness)
    : h(harness)
{
    FakeSite &site = h.site;
    const auto page = [&site](const char *path,
                          std::function<QString(const FakeSite::Request &)> make) {
        site.handle(url(path),
            [make](const FakeSite::Request &request) { return FakeSite::Page { make(request) }; });
    };
    page("/player/", [this](const FakeSite::Request &) { return characterPage(); });
    page("/square/", [this](const FakeSite::Request &) {
        return frame(QStringLiteral("Площадь"),
            QStringLiteral("<A href=\"/arbat/\">Арбат</A><A href=\"/factory/\">Завод</A>"));
    });
    page("/arbat/", [this](const FakeSite::Request &) {
        return frame(QStringLiteral("Арбат"),
            QStringLiteral("<A href=\"/bank/\">Банк</A><A href=\"/berezka/\">Березка</A>"));
    });
    const auto factory = [this](const FakeSite::Request &) {
        return frame(QStringLiteral("Завод"),
            workshopIdle ? QStringLiteral("<FORM action=/factory/start-petriks/ method=post>"
                                          "<BUTTON type=submit>Начать переработку — "
                                          "<SPAN class=cost>500 монет</SPAN></BUTTON></FORM>")
                         : QStringLiteral("<P>Идет переработка</P>"));
    };
    page("/factory/", factory);
    page("/factory/start-petriks/", [this, factory](const FakeSite::Request &request) {
        if (request.isSubmit && workshopIdle) {
            ++processingsStarted;
            workshopIdle = false;
        }
        return factory(request);
    });
    const auto bank = [this](const FakeSite::Request &) {
        return frame(QStringLiteral("Банк"),
            QStringLiteral("<FORM action=/bank/buy-ore/ method=post><INPUT name=ore value=\"\">"
                           "<INPUT type=submit value=Купить></FORM>"));
    };
    page("/bank/", bank);
    page("/bank/buy-ore/", [this, bank](const FakeSite::Request &request) {
        oreOrders << request.fields.value(QStringLiteral("ore"));
        return bank(request);
    });
    const auto shop = [this](const FakeSite::Request &) {
        return frame(QStringLiteral("Березка"),
            QStringLiteral(
                "<SPAN class=button onclick=\"shopBuy(this, 447, '/shop/section/other/')\" "
                "data-item=\"447\">За звезды</SPAN>"
                "<SPAN class=button onclick=\"shopBuy(this, 449, '/shop/section/other/')\" "
                "data-item=\"449\">За зубы</SPAN>"));
    };
    page("/berezka/", shop);
    for (const char *item : { "447", "449" }) {
        const QString path = QStringLiteral("/berezka/buy/%1/").arg(QLatin1String(item));
        site.onclick(
            QStringLiteral("shopBuy(this, %1,").arg(QLatin1String(item)), GamePages::Base + path);
        site.handle(GamePages::Base + path, [this, item, shop](const FakeSite::Request &request) {
            certificatesBought << QLatin1String(item);
            certificate = true;
            return FakeSite::Page { shop(request) };
        });
    }
}

void BankWorld::showCharacterPage()
{
    h.game.show(url("/player/"));
    h.bot().page().GetHTMLCode();
    h.site.requests.clear();
}

QString BankWorld::frame(const QString &title, const QString &body) const
{
    return QStringLiteral("<HTML><HEAD><TITLE>%1</TITLE></HEAD><BODY>"
                          "<DIV class=header><A href=\"/player/\">pers</A> "
                          "<A href=\"/square/\">square</A></DIV>"
                          "<SPAN class=gold title=\"Монет: %2\">%2</SPAN>"
                          "<SPAN class=ruda title=\"Руды: %3\">%3</SPAN>%4</BODY></HTML>")
        .arg(title)
        .arg(gold)
        .arg(ore)
        .arg(body);
}

QString BankWorld::characterPage() const
{
    GamePages::CharacterValues values;
    values.gold = gold;
    values.ore = ore;
    values.level = level;
    values.extra
        = QStringLiteral("<A href=\"/square/\">square</A>"
                         "<SPAN><IMG src=\"/i/star.png\">#%1</SPAN>"
                         "<SPAN><IMG src=\"/i/tooth-white.png\">#%2</SPAN>%3")
              .arg(stars)
              .arg(teeth)
              .arg(certificate ? QStringLiteral("<IMG src=\"/i/item3-1.png\">") : QString());
    return GamePages::characterPage(values);
}

} // namespace quor::test
