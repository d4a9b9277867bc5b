// The bank on the Arbat, which sells ore only to holders of its certificate; the
// certificate in the shop "Березка" for stars or white teeth; the factory behind the
// square with its nano-workshop, which turns coins and ore into nano-petriki in an hour
// of game time. The character page shows the certificate and the petriki.

#include "areas/Bank.h"

#include "areas/Areas.h"
#include "areas/Layout.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"
#include "server/Template.h"

namespace quor::practice {

namespace {

// In these templates triple braces take pieces that are already markup, such as the notice and the
// workshop block, and double braces take plain values. A name here must match its key in the
// render() call.
constexpr std::string_view FactoryTemplate = R"(
<h1>Завод</h1>
{{{notice}}}
<div class="nano">
  <h2>Нано-цех</h2>
  <p class="petriki">Нано-петрики: {{petriki}}</p>
  {{{workshop}}}
</div>
)";

// The button's caption and its price stand on one line: the bot looks for the caption
// between the button's tag and the price's.
constexpr std::string_view IdleTemplate = R"(
<form action="/factory/start-petriks/" method="post">
  <button type="submit">Начать переработку — <span class="cost">{{money}} монет и {{ore}} руды</span></button>
</form>
)";

// Takes the place of the start form while a batch is running, so the page offers no second start.
constexpr std::string_view ProcessingTemplate = R"(
<p class="processing">Идет переработка руды: {{{timer}}}</p>
)";

// The counter is either the order form or the line about the certificate; bankPage() chooses.
constexpr std::string_view BankTemplate = R"(
<h1>Банк</h1>
{{{notice}}}
{{{counter}}}
)";

// The price is filled in twice, in the text and in the script, from the same constant. The script
// only shows the sum: the form posts the field "ore" and nothing about the price, and a text that
// is no number shows 0.
constexpr std::string_view CounterTemplate = R"(
<form action="/bank/buy-ore/" method="post">
  <p>Руда по {{price}} монет за единицу.</p>
  <input type="text" name="ore" value="" onkeyup="bankUpdateRudaMoneySum(this.value);">
  <p>К оплате: <span id="bank-sum">0</span> монет</p>
  <input type="submit" value="Купить руду">
</form>
<script>
  function bankUpdateRudaMoneySum(ore) {
    var units = parseInt(ore, 10);
    document.getElementById('bank-sum').textContent = isNaN(units) ? '0' : String(units * {{price}});
  }
</script>
)";

constexpr std::string_view NoCertificateTemplate = R"(
<p class="certificate">Руду продаем только владельцам сертификата. Сертификат продается в магазине «Березка».</p>
)";

// Two ways to buy the same certificate: item 447 is paid in stars and item 449 in white teeth,
// both at the one price. The numbers must agree with those in buyCertificate().
constexpr std::string_view GoodsTemplate = R"(
<div class="item">
  <span class="name">Сертификат банка</span>
  <span class="button" data-item="447" onclick="shopBuy(this, 447, '/shop/section/other/');">Купить за звезды ({{price}})</span>
</div>
<div class="item">
  <span class="name">Сертификат банка</span>
  <span class="button" data-item="449" onclick="shopBuy(this, 449, '/shop/section/other/');">Купить за белые зубы ({{price}})</span>
</div>
)";

// The certificate's place stays empty until it is bought, while the count of petriki is shown in
// either case.
constexpr std::string_view CharacterTemplate = R"(
<div class="bank">
  {{{certificate}}}
  <p class="petriki">Нано-петрики: {{petriki}}</p>
</div>
)";

constexpr std::string_view OwnedTemplate = R"(
<img src="/img/item3-1.png" alt="Сертификат банка" title="Сертификат банка">
)";

// An empty text gives no paragraph at all, so the pages can pass their notice on without testing
// it. Other text is escaped here, because the templates insert the result as markup.
std::string notice(const std::string &text)
{
    return text.empty() ? std::string() : "<p class=\"notice\">" + html::escape(text) + "</p>";
}

Reply factoryPage(PageContext &context, const std::string &text = {})
{
    GameState &state = context.state;
    BankState &bank = state.bank;
    const double now = state.clock.now();
    // Brings the workshop up to the game clock before its state and the petriki are read. The same
    // `now` serves all these calls, so the page cannot mix two moments.
    bank.catchUp(now);
    const std::string workshop = bank.processing(now)
        ? html::render(ProcessingTemplate,
            { { "timer", html::timer(bank.processingLeft(now), state.clock.speed()) } })
        : html::render(IdleTemplate,
            { { "money", std::to_string(BankState::BatchMoney) },
                { "ore", std::to_string(BankState::BatchOre) } });
    return gamePage(context, "Завод",
        html::render(FactoryTemplate,
            { { "notice", notice(text) }, { "petriki", std::to_string(bank.petriki) },
                { "workshop", workshop } }));
}

// The state returns an error text or nothing, and nothing means that the batch has begun. The page
// is built afterwards, so it already shows the timer of a batch just started.
Reply startProcessing(PageContext &context)
{
    GameState &state = context.state;
    const std::optional<std::string> error
        = state.bank.startProcessing(*context.player, state.clock.now());
    return factoryPage(context, error.value_or("Переработка руды началась."));
}

Reply bankPage(PageContext &context, const std::string &text = {})
{
    const BankState &bank = context.state.bank;
    // The certificate alone decides which counter appears; the player's money plays no part in
    // what is shown.
    const std::string counter = bank.certificate
        ? html::render(CounterTemplate, { { "price", std::to_string(BankState::OrePrice) } })
        : html::render(NoCertificateTemplate);
    return gamePage(context, "Банк",
        html::render(BankTemplate, { { "notice", notice(text) }, { "counter", counter } }));
}

// The amount is handed over as the text that was typed, and whatever text comes back becomes the
// notice. The purchase runs before the page is built.
Reply buyOre(PageContext &context)
{
    return bankPage(
        context, context.state.bank.buyOre(*context.player, context.request.param("ore")));
}

} // namespace

namespace bank {

// This link and the bank's are list items, so the page that takes them must put them inside a
// list.
std::string squareLink()
{
    return "  <li><a href=\"/factory/\">Завод</a></li>\n";
}

std::string arbatLink()
{
    return "  <li><a href=\"/bank/\">Банк</a></li>\n";
}

// Both goods are listed even when the certificate is already owned; buyCertificate() then answers
// the attempt.
std::string certificateGoods(const GameState &state)
{
    return html::render(
        GoodsTemplate, { { "price", std::to_string(state.bank.certificatePrice) } });
}

// nullopt means that the item is not the bank's and the caller may try elsewhere. Any text means
// that the item was handled, whether bought or refused, so a text is not a sign of success.
std::optional<std::string> buyCertificate(GameState &state, const std::string &item)
{
    if (item != "447" && item != "449")
        return std::nullopt;
    BankState &bank = state.bank;
    // A reference, so the subtraction below changes the player's real balance of stars or teeth,
    // which the thimbles' state keeps.
    long long &currency = item == "447" ? state.thimbles.stars : state.thimbles.teeth;
    // Tested before the price, so a second attempt costs nothing and gets this answer even when
    // the currency is short.
    if (bank.certificate)
        return "Сертификат банка у вас уже есть.";
    // Having exactly the price is enough: the purchase then leaves 0. A refusal returns before
    // anything is taken.
    if (currency < bank.certificatePrice)
        return item == "447" ? "Не хватает звезд." : "Не хватает зубов.";
    currency -= bank.certificatePrice;
    bank.certificate = true;
    return "Сертификат банка куплен.";
}

// Takes the state as non-const because it catches the workshop up first, as factoryPage() does;
// otherwise the character page could show an older count than the factory.
std::string characterFragment(GameState &state)
{
    BankState &bank = state.bank;
    bank.catchUp(state.clock.now());
    return html::render(CharacterTemplate,
        { { "certificate", bank.certificate ? html::render(OwnedTemplate) : std::string() },
            { "petriki", std::to_string(bank.petriki) } });
}

} // namespace bank

// Only the factory and the bank have addresses here. The certificate's sale has none: the shop's
// goods and purchase are offered as functions in the namespace bank for other pages to call.
void registerBank(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/factory/",
        [](PageContext &context) { return factoryPage(context); });
    router.add(RouteKind::PlayerPage, "POST", "/factory/start-petriks/", startProcessing);
    router.add(RouteKind::PlayerPage, "GET", "/bank/",
        [](PageContext &context) { return bankPage(context); });
    router.add(RouteKind::PlayerPage, "POST", "/bank/buy-ore/", buyOre);
}

} // namespace quor::practice
