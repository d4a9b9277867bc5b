// The shop behind the square: its other goods sell the metro's gear (a pick for coins or
// for ore, a Geiger counter, a miner's helmet); the character page lists what the
// character owns, and the square shows the ways to the metro and the shop.

#include "areas/Layout.h"
#include "areas/Metro.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"

namespace quor::practice {

namespace {

// A row of the shop's table. The price is in money or in ore, with the other left at 0; buy()
// checks and takes both, so a 0 simply costs nothing.
struct Good {
    const char *item; // the button's data-item
    const char *name;
    long long money;
    long long ore;
    // Points at the flag in MetroState that the purchase sets, so one loop serves all the goods
    // without a case for each.
    bool MetroState::*owned;
};

// Both picks share one flag, so buying either makes the other count as owned. The first field must
// be unique, as buy() takes the first match.
const Good Goods[] = {
    { "70", "Кирка", 1500, 0, &MetroState::pick },
    { "302", "Кирка", 0, 2, &MetroState::pick },
    { "69", "Счетчик Гейгера", 500, 0, &MetroState::counter },
    { "68", "Шахтерская каска", 500, 0, &MetroState::helmet },
};

Reply shopPage(PageContext &context)
{
    return gamePage(context, "Магазин",
        "<h1>Магазин</h1>\n<ul class=\"departments\">\n"
        "  <li><a href=\"/shop/other/\">Разное</a></li>\n</ul>\n");
}

// Also serves as the answer of buy(), which passes its outcome as the notice. An empty notice adds
// no paragraph.
Reply otherGoods(PageContext &context, const std::string &notice = {})
{
    std::string content = "<h1>Разное</h1>\n";
    if (!notice.empty())
        content += "<p class=\"notice\">" + html::escape(notice) + "</p>\n";
    for (const Good &good : Goods) {
        // Prints one price, the ore one if it is above 0. A good priced in both would need a
        // change here.
        const std::string price = good.ore > 0 ? std::to_string(good.ore) + " руды"
                                               : html::thousands(good.money) + " монет";
        content += std::string("<div class=\"good\">\n  <h3>") + good.name
            + "</h3>\n  <p>Цена: " + price + "</p>\n  <a class=\"buy\" data-item=\"" + good.item
            + "\" href=\"/shop/buy/" + good.item + "/\">Купить</a>\n</div>\n";
    }
    return gamePage(context, "Магазин", content);
}

Reply buy(PageContext &context)
{
    const std::string &path = context.request.path; // /shop/buy/N/
    // "/shop/buy/" is 10 characters and the closing slash is one more: "/shop/buy/302/" has 14, so
    // 3 are taken from position 10, giving "302".
    const std::string item = path.substr(10, path.size() - 11);
    Account &player = *context.player;
    MetroState &metro = context.state.metro;
    for (const Good &good : Goods) {
        if (item != good.item)
            continue;
        // Comes before the price check and the payment. As buying is a plain GET, this is what
        // keeps a reload from charging twice.
        if (metro.*good.owned)
            return otherGoods(context, "У вас это уже есть.");
        // Both currencies are checked before either is taken, so a refusal leaves the account
        // untouched.
        if (player.money < good.money || player.ore < good.ore)
            return otherGoods(context, "Не хватает средств.");
        player.money -= good.money;
        player.ore -= good.ore;
        metro.*good.owned = true;
        return otherGoods(context, std::string("Куплено: ") + good.name + ".");
    }
    return otherGoods(context, "Такого товара нет.");
}

} // namespace

std::string metroGear(const GameState &state)
{
    std::string gear;
    const MetroState &metro = state.metro;
    // Listed by flag and not from Goods, where the pick stands twice and would be shown twice.
    for (const auto &[owned, name] :
        { std::pair { metro.pick, "Кирка" }, std::pair { metro.counter, "Счетчик Гейгера" },
            std::pair { metro.helmet, "Шахтерская каска" } }) {
        if (owned)
            gear += std::string("  <div class=\"thing\">\n    <h2>") + name + "</h2>\n  </div>\n";
    }
    // With no gear the result is empty, so the character's page gets no empty block.
    return gear.empty() ? std::string() : "<div class=\"gear\">\n" + gear + "</div>\n";
}

// Bare list items: the caller supplies the list around them.
std::string metroPlaces()
{
    return "<li><a href=\"/metro/\">Метро</a></li>\n<li><a href=\"/shop/\">Магазин</a></li>\n";
}

void registerMetroShop(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/shop/", shopPage);
    router.add(RouteKind::PlayerPage, "GET", "/shop/other/",
        [](PageContext &context) { return otherGoods(context); });
    router.add(RouteKind::PlayerPage, "GET", "/shop/buy/*", buy);
}

} // namespace quor::practice
