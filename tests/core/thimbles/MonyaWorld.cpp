/*
 * Plays the game's server for the thimble tests: it registers page handlers with the fake site and
 * keeps the money, tickets and game state they change. Each request runs its handler, which
 * updates the fields first and then builds the page from them, so the bot learns of a change by
 * reading the next page. A visit goes from the metro through the start address to the games and
 * guesses, and ends at the leave address. The handlers hold a pointer to this object, so it must
 * outlive the requests made to the site.
 */
#include "MonyaWorld.h"

namespace quor::test {

QString MonyaWorld::url(const char *path)
{
    return GamePages::Base + QString::fromLatin1(path);
}

MonyaWorld::MonyaWorld(BotHarness &harness)
    : h(harness)
{
    FakeSite &site = h.site;
    // Stores the maker rather than a finished page. It runs anew for each request, so the answer
    // shows the fields as they are at that moment.
    const auto page = [&site](const char *path, std::function<QString()> make) {
        site.handle(
            url(path), [make](const FakeSite::Request &) { return FakeSite::Page { make() }; });
    };
    // While seated, this address and the metro both answer with Моня's page, so a pass can begin
    // in the middle of a visit.
    page("/player/", [this] { return seated ? monyaPage() : characterPage(); });
    page("/square/", [this] {
        return frame(QStringLiteral("Площадь"),
            QStringLiteral("<A href=\"/arbat/\">Арбат</A><A href=\"/metro/\">Метро</A>"));
    });
    page("/arbat/", [this] {
        return frame(QStringLiteral("Арбат"), QStringLiteral("<A href=\"/berezka/\">Березка</A>"));
    });
    const auto shop = [this] {
        return frame(QStringLiteral("Березка"),
            QStringLiteral(
                "<SPAN class=button onclick=\"shopBuy(this, 448, '/shop/section/metro/')\" "
                "data-item=\"448\">За звезду</SPAN>"
                "<SPAN class=button onclick=\"shopBuy(this, 446, '/shop/section/metro/')\" "
                "data-item=\"446\">За зуб</SPAN>"));
    };
    page("/berezka/", shop);
    site.onclick(QStringLiteral("shopBuy(this, 448,"), url("/berezka/buy/448/"));
    site.onclick(QStringLiteral("shopBuy(this, 446,"), url("/berezka/buy/446/"));
    // The shop lambda is captured by copy because it is a local of the constructor, while the
    // handler is called long after the constructor has returned.
    page("/berezka/buy/448/", [this, shop] {
        if (stars > 0) {
            --stars;
            ++tickets;
            bought << QStringLiteral("star");
        }
        return shop();
    });
    page("/berezka/buy/446/", [this, shop] {
        if (teeth > 0) {
            --teeth;
            ++tickets;
            bought << QStringLiteral("tooth");
        }
        return shop();
    });
    page("/metro/", [this] { return seated ? monyaPage() : metroPage(); });
    page("/thimble/start/", [this] {
        // A free meeting goes before a ticket, so a ticket is spent just when the meetings are at
        // 0. With neither, the metro page comes back with a notice and nobody is seated.
        if (meetings > 0)
            --meetings;
        else if (tickets > 0)
            --tickets;
        else
            return metroPage(QStringLiteral("Приходите завтра"));
        seated = true;
        return monyaPage();
    });
    const auto play = [this](int amount, int guesses) {
        // A new game needs a seat and no guesses outstanding; both 0 (finished) and −1 (none) let
        // it start. A refusal returns before any gold is taken or the game is counted.
        if (!seated || guessesLeft > 0)
            return seated ? monyaPage() : metroPage();
        if (gold < amount)
            return monyaPage(QStringLiteral("Не хватает денег"));
        gold -= amount;
        ++gamesStarted;
        guessesLeft = guesses;
        guessed = 0;
        return monyaPage();
    };
    page("/thimble/play/9/", [play] { return play(1500, 3); });
    page("/thimble/play/2/", [play] { return play(500, 1); });
    for (int n = 0; n <= 8; ++n) {
        const QString path = QStringLiteral("/thimble/guess/%1/").arg(n);
        site.onclick(QStringLiteral("guess/' + %1)").arg(n), GamePages::Base + path);
        site.handle(GamePages::Base + path, [this, n](const FakeSite::Request &) {
            // A guess without a running game changes nothing and shows the page again. Three hits
            // at 4 ore each bring guessed to 12.
            if (guessesLeft > 0) {
                --guessesLeft;
                if (hitThimbles.contains(n))
                    guessed += orePerHit;
            }
            return FakeSite::Page { monyaPage() };
        });
    }
    page("/thimble/leave/", [this] {
        seated = false;
        // Back to −1 rather than 0, since 0 would make the next visit open with the result of the
        // finished game.
        guessesLeft = -1;
        return metroPage();
    });
}

void MonyaWorld::showCharacterPage()
{
    h.game.show(url("/player/"));
}

void MonyaWorld::gameInProgress(int guesses)
{
    // Sets the state directly, so no gold is paid and gamesStarted stays as it was; a test can
    // then read gamesStarted as the games the bot itself began.
    seated = true;
    guessesLeft = guesses;
    guessed = 0;
}

QString MonyaWorld::frame(const QString &title, const QString &body) const
{
    // One arg() call fills both places of %2. The body goes in last, so a percent sign in it
    // cannot be taken for a marker of the title or the gold.
    return QStringLiteral("<HTML><HEAD><TITLE>%1</TITLE></HEAD><BODY>"
                          "<DIV class=header><A href=\"/player/\">pers</A> "
                          "<A href=\"/square/\">square</A></DIV>"
                          "<SPAN class=gold title=\"Монет: %2\">%2</SPAN>%3</BODY></HTML>")
        .arg(title)
        .arg(gold)
        .arg(body);
}

QString MonyaWorld::characterPage() const
{
    GamePages::CharacterValues values;
    values.gold = gold;
    values.level = level;
    // The ticket has no number on the page: its icon is there for one ticket or more and absent
    // for none.
    values.extra
        = QStringLiteral("<A href=\"/square/\">square</A>"
                         "<SPAN><IMG src=\"/i/star.png\">#%1</SPAN>"
                         "<SPAN><IMG src=\"/i/tooth-white.png\">#%2</SPAN>%3")
              .arg(stars)
              .arg(teeth)
              .arg(tickets > 0 ? QStringLiteral("<IMG src=\"/i/item3-2.png\">") : QString());
    QString text = GamePages::characterPage(values);
    if (countdown)
        text.replace(QStringLiteral("<TITLE>"), QStringLiteral("<TITLE>[00:04:59] "));
    return text;
}

QString MonyaWorld::metroPage(const QString &notice) const
{
    return frame(QStringLiteral("Метро"),
        QStringLiteral("<P>%1</P><DIV class=monya>Встреч с Моней на сегодня: %2"
                       "<A href=\"/thimble/start/\">Сыграть с Моней</A></DIV>")
            .arg(notice)
            .arg(meetings));
}

QString MonyaWorld::monyaPage(const QString &notice) const
{
    QString body = QStringLiteral("<P>%1</P>").arg(notice);
    // −1 shows no counter at all. At 0 the counter stays and the result line joins it, in the
    // "<BR>Угадано: <B>" form that the ore reader expects.
    if (guessesLeft > 0 || guessesLeft == 0) {
        body += QStringLiteral("<DIV>Осталось попыток: <SPAN id=naperstki-left>%1</SPAN>")
                    .arg(guessesLeft);
        if (guessesLeft == 0)
            body += QStringLiteral("<BR>Угадано: <B>%1</B>").arg(guessed);
        body += QStringLiteral("</DIV>");
    }
    // Thimbles and game links exclude each other: with guesses left there is nothing to start a
    // game with, and otherwise nothing to guess on. The two-thimble game shows nine thimbles here
    // as well.
    if (guessesLeft > 0) {
        for (int n = 0; n <= 8; ++n)
            body += QStringLiteral(
                "<DIV class=thimble onclick=\"thimbleGuess('/thimble/guess/' + %1)\">"
                "</DIV>")
                        .arg(n);
    } else {
        body += QStringLiteral("<A href=\"/thimble/play/9/\">Девять</A>"
                               "<A href=\"/thimble/play/2/\">Два</A>");
    }
    body += QStringLiteral("<A href=\"/thimble/leave/\">Уйти</A>");
    return frame(QStringLiteral("Наперсточник Моня Шац"), body);
}

} // namespace quor::test
