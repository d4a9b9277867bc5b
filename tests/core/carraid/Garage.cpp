/*
 * Keeps a taxi stand's state in plain fields and renders it as HTML on request. The constructor
 * binds addresses and onclick texts of the fake site to handlers; a handler counts the click,
 * changes the fields and answers with a page built from them. A test can therefore set fields
 * before or between requests, and the next page shows them. The handlers hold this object's
 * pointer, so it must outlive the requests that reach them.
 */
#include "Garage.h"

namespace quor::test {

namespace {

const QString Taxi
    = QStringLiteral("<A class=raid href=\"/arbat/\"><IMG src=\"/img/taxi.jpg\"></A>");

QString frame(const QString &title, const QString &body)
{
    // The three-argument arg() fills the markers in one pass, so a percent marker inside the title
    // or body is not expanded again.
    return QStringLiteral("<HTML><HEAD><TITLE>%1</TITLE></HEAD><BODY><DIV class=header>"
                          "<A href=\"/player/\">pers</A> <A href=\"/alley/\">alley</A></DIV>%2"
                          "%3</BODY></HTML>")
        .arg(title, Taxi, body);
}

} // namespace

QString Garage::url(const char *path)
{
    return GamePages::Base + QString::fromLatin1(path);
}

Garage::Garage(BotHarness &harness)
    : h(harness)
{
    FakeSite &site = h.site;
    // The page is made inside the handler, on each request; built here once, it would freeze the
    // state of construction time.
    const auto page = [&site](const QString &address, std::function<QString()> make) {
        site.handle(
            address, [make](const FakeSite::Request &) { return FakeSite::Page { make() }; });
    };
    // Opening the stand afresh closes the list of cars.
    page(url("/arbat/"), [this] {
        m_choosing = false;
        return stand();
    });
    site.onclick(QStringLiteral("taxiBonus("), url("/arbat/bonus/"));
    page(url("/arbat/bonus/"), [this] {
        ++bonusClicks;
        bonusTaken = true;
        return stand();
    });
    site.onclick(QStringLiteral("taxiTrip("), url("/arbat/trip/"));
    page(url("/arbat/trip/"), [this] {
        ++tripClicks;
        // The click is already counted, so refused trips count too. An empty tank wins when both
        // refusals are set.
        if (tankEmpty)
            return stand(QStringLiteral("С пустым баком далеко не уедешь."));
        if (tripRefused)
            return stand(QStringLiteral("Машина в ремонте."));
        tripRunning = true;
        return stand();
    });
    site.onclick(QStringLiteral("cars-trip-choose"), url("/arbat/choose/"));
    page(url("/arbat/choose/"), [this] {
        ++choices;
        m_choosing = true;
        return stand();
    });
    // The closing parenthesis in the key keeps car 1 apart from cars 10 to 19. Raising the cars
    // field above 20 would offer links that have no handler here.
    for (int car = 1; car <= 20; ++car) {
        const QString choose = QStringLiteral("/arbat/car/%1/").arg(car);
        site.onclick(QStringLiteral("chooseCar(%1)").arg(car), GamePages::Base + choose);
        page(GamePages::Base + choose, [this, car] {
            chosenCar = car;
            m_choosing = false;
            return stand();
        });
        const QString carUrl = GamePages::Base + QStringLiteral("/automobile/car/%1/").arg(car);
        page(carUrl, [this] { return carPage(); });
        site.onclick(QStringLiteral("carRefuel(%1)").arg(car), carUrl + QStringLiteral("refuel/"));
        page(carUrl + QStringLiteral("refuel/"), [this] {
            ++refuels;
            // A refused refuel returns before the tank flag is touched, yet it is counted.
            if (!refuelFills)
                return carPage(QStringLiteral("Не хватает монет на бензин."));
            if (!refuelsAnotherCar)
                tankEmpty = false;
            return carPage(QStringLiteral("Бак заполнен до верха!"));
        });
    }
}

void Garage::showCharacterPage()
{
    GamePages::CharacterValues values;
    values.extra = Taxi;
    h.site.page(GamePages::Player, GamePages::characterPage(values));
    h.game.show(GamePages::Player);
    h.bot().page().GetHTMLCode();
    // Cleared last, so that loading the character page does not show among the requests a test
    // examines.
    h.site.requests.clear();
}

QString Garage::stand(const QString &notice) const
{
    // With no choice made the stand shows car 7, which lies outside the default choice of 1 to 5.
    const int car = chosenCar == 0 ? 7 : chosenCar;
    QString body = QStringLiteral("<DIV class=taxi><H2>Бомбила</H2>");
    if (!notice.isEmpty())
        body += QStringLiteral("<P class=notice>%1</P>").arg(notice);
    if (pointsShown)
        body += QStringLiteral("<P>Баллов набрано: <B>%1</B></P>").arg(points);
    body += bonusTaken
        ? QStringLiteral("<DIV class=\"button disabled\"><DIV class=c>Бонус</DIV></DIV>")
        : QStringLiteral("<DIV class=button><DIV class=c onclick=\"taxiBonus(this)\">Бонус</DIV>"
                         "</DIV>");
    body += QStringLiteral("<A class=car href=\"/automobile/car/%1/\">Тачка %1</A>").arg(car);
    if (otherCarOffered)
        body += QStringLiteral("<DIV class=button><DIV class=c onclick=\"$('#cars-trip-choose')"
                               ".show()\">Выбрать другую тачку</DIV></DIV>");
    // dayOver hides a running trip as well. Only the timer attribute follows tripSeconds; the
    // visible 00:20:00 is fixed.
    if (!dayOver && tripRunning)
        body += QStringLiteral("<P>В пути:<SPAN class=timer timer=\"%1\">00:20:00</SPAN></P>")
                    .arg(tripSeconds);
    else if (!dayOver)
        body += QStringLiteral("<DIV class=button><DIV class=c onclick=\"taxiTrip(this)\">"
                               "Бомбить - 1 час</DIV></DIV>");
    if (m_choosing) {
        body += QStringLiteral("<DIV id=cars-trip-choose>");
        for (int n = 1; n <= cars; ++n)
            body += QStringLiteral(
                "<A href=\"/automobile/car/%1/\" onclick=\"return chooseCar(%1)\">"
                "Тачка %1</A>")
                        .arg(n);
        body += QStringLiteral("</DIV>");
    }
    return frame(QStringLiteral("Арбат"), body + QStringLiteral("</DIV>"));
}

QString Garage::carPage(const QString &notice) const
{
    // Same fallback as in stand(), so with no choice made the button calls carRefuel(7).
    const int car = chosenCar == 0 ? 7 : chosenCar;
    QString body = QStringLiteral("<H1>Тачка %1</H1>").arg(car);
    if (!notice.isEmpty())
        body += QStringLiteral("<P class=notice>%1</P>").arg(notice);
    body += QStringLiteral("<DIV class=button><DIV class=c onclick=\"carRefuel(%1)\">"
                           "Заправка - 50 монет</DIV></DIV>")
                .arg(car);
    return frame(QStringLiteral("Гараж"), body);
}

} // namespace quor::test
