// The thimble man Моня: his corner in the metro with the day's free meetings, his table
// with the two- and nine-thimble games, the Arbat's shop "Березка" that sells tickets to
// him for a star or a white tooth, and what the character page shows of it all. While
// the player sits at Моня's table every other page of the game leads back to him.

#include "areas/Thimbles.h"

#include "areas/Areas.h"
#include "areas/Bank.h"
#include "areas/CarRaid.h"
#include "areas/HuntClub.h"
#include "areas/Layout.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"
#include "server/Template.h"

namespace quor::practice {

namespace {

// The amounts as the game shows them: "#12" after the picture of the currency.
constexpr std::string_view WalletTemplate = R"(
<div class="wallet">
  <span class="stars"><img src="/img/star.png" alt="Звезды">#{{stars}}</span>
  <span class="teeth"><img src="/img/tooth-white.png" alt="Белые зубы">#{{teeth}}</span>
</div>
{{{ticket}}}
)";

constexpr std::string_view TicketTemplate = R"(
<div class="items">
  <img src="/img/item3-2.png" alt="Билет к Моне" title="Билет к Моне: {{count}}">
</div>
)";

// The link stands whatever the number of meetings left, since a ticket also opens the table; start
// decides whether the player gets there.
constexpr std::string_view CornerTemplate = R"(
<div class="monya">
  <h2>Наперсточник Моня Шац</h2>
  <p class="meetings">Встреч с Моней на сегодня: {{left}}</p>
  <a href="/thimble/start/">Подойти к Моне</a>
</div>
)";

constexpr std::string_view TableTemplate = R"(
<h1>Наперсточник Моня Шац</h1>
{{{notice}}}
{{{game}}}
{{{choice}}}
<a href="/thimble/leave/">Уйти</a>
)";

// The guesses left and the ore guessed stand on one line, as the game writes them.
constexpr std::string_view GameTemplate = R"(
<div class="game">
  <p class="score">Осталось попыток: <span id="naperstki-left">{{left}}</span><br>Угадано: <b>{{ore}}</b></p>
  <div class="thimbles">
    {{{thimbles}}}
  </div>
  <form id="guess-form" action="/thimble/guess/" method="post">
  </form>
  <script>
    function thimbleGuess(address) {
      var form = document.getElementById('guess-form');
      form.action = address;
      form.submit();
    }
  </script>
</div>
)";

// The 2 and 9 in these addresses are the ones registerThimbles binds to play, so a new kind of
// game needs a link here and a route there.
constexpr std::string_view ChoiceTemplate = R"(
<ul class="games">
  <li><a href="/thimble/play/2/">Два наперстка ({{two}} монет)</a></li>
  <li><a href="/thimble/play/9/">Девять наперстков ({{nine}} монет)</a></li>
</ul>
)";

// Both tickets carry the same name and differ by item number, 448 paid in stars and 446 in teeth;
// buy tests the same two numbers. The script copies the number into the form's hidden field, which
// is posted as item.
constexpr std::string_view ShopTemplate = R"(
<h1>Березка</h1>
{{{notice}}}
<div class="goods">
  <div class="item">
    <span class="name">Билет к Моне</span>
    <span class="button" data-item="448" onclick="shopBuy(this, 448, '/shop/section/metro/');">Купить за 1 звезду</span>
  </div>
  <div class="item">
    <span class="name">Билет к Моне</span>
    <span class="button" data-item="446" onclick="shopBuy(this, 446, '/shop/section/metro/');">Купить за 1 белый зуб</span>
  </div>
  {{{certificates}}}
</div>
<form id="shop-form" action="/berezka/buy/" method="post">
  <input type="hidden" name="item" value="">
</form>
<script>
  function shopBuy(button, item, section) {
    var form = document.getElementById('shop-form');
    form.elements.namedItem('item').value = item;
    form.submit();
  }
</script>
)";

// Escapes the text, so callers pass plain words and no markup. Empty text gives no paragraph at
// all, which lets pages call it unconditionally.
std::string notice(const std::string &text)
{
    return text.empty() ? std::string() : "<p class=\"notice\">" + html::escape(text) + "</p>";
}

// Builds one box per thimble in play, numbered from 0: clicking the fifth box posts to
// /thimble/guess/4, the number guess reads back from the path.
std::string thimbleRow(const ThimbleState &monya)
{
    std::string row;
    for (int n = 0; n < monya.thimbles; ++n) {
        // A lifted thimble is tested first, so it shows its content and loses its click even while
        // guesses remain. Once playing() is false, the boxes still closed cannot be clicked
        // either.
        if (monya.open[size_t(n)])
            row += monya.ore[size_t(n)] ? "<div class=\"thimble ore\">Руда</div>\n"
                                        : "<div class=\"thimble empty\">Пусто</div>\n";
        else if (monya.playing())
            row += "<div class=\"thimble\" onclick=\"thimbleGuess('/thimble/guess/' + "
                + std::to_string(n) + ");\">?</div>\n";
        else
            row += "<div class=\"thimble\">?</div>\n";
    }
    if (!row.empty())
        row.pop_back();
    return row;
}

// Shows one of three views: no game (thimbles 0) gives the choice alone, a running one the
// thimbles alone, and a finished one (thimbles 9, guessesLeft 0) both, so the result stays visible
// beside the offer of a new game.
Reply table(PageContext &context, const std::string &text = {})
{
    const ThimbleState &monya = context.state.thimbles;
    const std::string game = monya.thimbles == 0
        ? std::string()
        : html::render(GameTemplate,
            { { "left", std::to_string(monya.guessesLeft) },
                { "ore", std::to_string(monya.guessed) }, { "thimbles", thimbleRow(monya) } });
    const std::string choice = monya.playing()
        ? std::string()
        : html::render(ChoiceTemplate,
            { { "two", std::to_string(ThimbleState::TwoGame) },
                { "nine", html::thousands(ThimbleState::NineGame) } });
    return gamePage(context, "Наперсточник Моня Шац",
        html::render(
            TableTemplate, { { "notice", notice(text) }, { "game", game }, { "choice", choice } }));
}

Reply metroWithNotice(PageContext &context, const std::string &text)
{
    return gamePage(
        context, "Метро", "<h1>Метро</h1>\n" + notice(text) + "\n" + monyaCorner(context.state));
}

// sit does the spending, so it runs once here and its result alone decides the page. It is given
// game time, which makes the day's free meetings follow the game clock's speed and jumps.
Reply start(PageContext &context)
{
    GameState &state = context.state;
    if (!state.thimbles.sit(state.clock.now()))
        return metroWithNotice(context, "Встречи на сегодня закончились. Приходите с билетом.");
    return table(context);
}

// Returns a handler with kind captured by value, as the handler outlives this call. The seat is
// checked here because the gate only holds seated players back and lets others through to
// /thimble/ addresses; an error from the game becomes the table's notice.
PageHandler play(int kind)
{
    return [kind](PageContext &context) {
        GameState &state = context.state;
        if (!state.thimbles.seated)
            return Reply::redirect("/metro/");
        const std::optional<std::string> error = state.thimbles.play(*context.player, kind);
        return table(context, error.value_or(std::string()));
    };
}

Reply guess(PageContext &context)
{
    GameState &state = context.state;
    const std::string &path = context.request.path;
    // For /thimble/guess/4/ this leaves "4/", and the part before the slash gives 4. Text with
    // other characters leaves n at -1, a number no thimble has.
    const std::string number = path.substr(std::string("/thimble/guess/").size());
    long long n = -1;
    if (!number.empty() && number.find_first_not_of("0123456789/") == std::string::npos)
        n = std::stoll(number.substr(0, number.find('/')));
    state.thimbles.guess(*context.player, int(n));
    return table(context);
}

// The seat has to be given up before the redirect: for a seated player the gate turns /metro/ back
// into /thimble/.
Reply leave(PageContext &context)
{
    context.state.thimbles.leave();
    return Reply::redirect("/metro/");
}

Reply arbat(PageContext &context)
{
    return gamePage(context, "Арбат",
        "<h1>Арбат</h1>\n<ul class=\"places\">\n  <li><a "
        "href=\"/berezka/\">Березка</a></li>\n  "
            + huntClubPlace() + "\n" + bank::arbatLink() + "</ul>\n" + taxiStand(context.state));
}

Reply shop(PageContext &context, const std::string &text = {})
{
    return gamePage(context, "Березка",
        html::render(ShopTemplate,
            { { "notice", notice(text) },
                { "certificates", bank::certificateGoods(context.state) } }));
}

Reply buy(PageContext &context)
{
    ThimbleState &monya = context.state.thimbles;
    const std::string item = context.request.param("item");
    // Certificates share this form, so the bank looks at the item first; a text from it ends the
    // purchase, and no value passes the item on to the tickets.
    if (const std::optional<std::string> sold = bank::buyCertificate(context.state, item))
        return shop(context, *sold);
    // A reference, so the decrement below reaches the state. An unknown item also binds to teeth
    // here, but the next test returns before anything is charged.
    long long &currency = item == "448" ? monya.stars : monya.teeth;
    if (item != "448" && item != "446")
        return shop(context, "Такого товара нет.");
    if (currency < 1)
        return shop(context, item == "448" ? "Не хватает звезд." : "Не хватает зубов.");
    --currency;
    ++monya.tickets;
    return shop(context, "Билет к Моне куплен.");
}

} // namespace

std::string thimbleWallet(const GameState &state)
{
    const ThimbleState &monya = state.thimbles;
    return html::render(WalletTemplate,
        { { "stars", std::to_string(monya.stars) }, { "teeth", std::to_string(monya.teeth) },
            { "ticket",
                monya.tickets > 0
                    ? html::render(TicketTemplate, { { "count", std::to_string(monya.tickets) } })
                    : std::string() } });
}

std::string monyaCorner(const GameState &state)
{
    return html::render(CornerTemplate,
        { { "left", std::to_string(state.thimbles.meetingsLeft(state.clock.now())) } });
}

void registerThimbles(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/thimble/", [](PageContext &context) {
        return context.state.thimbles.seated ? table(context) : Reply::redirect("/metro/");
    });
    router.add(RouteKind::PlayerPage, "GET", "/thimble/start/", start);
    router.add(RouteKind::PlayerPage, "GET", "/thimble/play/2/", play(2));
    router.add(RouteKind::PlayerPage, "GET", "/thimble/play/9/", play(9));
    router.add(RouteKind::PlayerPage, "POST", "/thimble/guess/*", guess);
    router.add(RouteKind::PlayerPage, "GET", "/thimble/leave/", leave);
    router.add(RouteKind::PlayerPage, "GET", "/arbat/", arbat);
    // The lambda is needed because shop takes a second parameter, and its default does not count
    // when a function is passed as a handler.
    router.add(RouteKind::PlayerPage, "GET", "/berezka/",
        [](PageContext &context) { return shop(context); });
    router.add(RouteKind::PlayerPage, "POST", "/berezka/buy/", buy);
    // Seated at Моня's table, the player sees only him until he leaves.
    router.addPlayerGate([](PageContext &context) -> std::optional<Reply> {
        // rfind from position 0 tests for a prefix. The /thimble/ addresses must pass, or the
        // redirect would repeat without end; /logout passes so that a seated player can still log
        // out.
        const std::string &path = context.request.path;
        if (!context.state.thimbles.seated || path.rfind("/thimble/", 0) == 0 || path == "/logout")
            return std::nullopt;
        return Reply::redirect("/thimble/");
    });
}

} // namespace quor::practice
