// Healing and pet food: the kiosk's drinks (for coins) and the pet shop's food (for ore),
// drinking and feeding from the character page (the food's confirmation dialog is the
// page script /js/care.js, which also holds the training buttons' calls). Money, ore and
// the goods move with every purchase. The pets' training and the trainer are
// PetArena.cpp and Trainer.cpp.

#include "areas/Care.h"

#include "areas/Areas.h"
#include "areas/Layout.h"
#include "areas/StreetMarkup.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/KeyValues.h"
#include "server/Router.h"
#include "server/Template.h"

#include <cstdio>

namespace quor::practice {

namespace {

// One row serves the shop page, the purchase and the character page, for drinks and foods alike.
struct Good {
    const char *picture;
    const char *name;
    const char *code; // a drink's data-id
    int item; // the shop's data-item
};
// A row's position is also its index in care.drinks and CareState::drinkPrice, and is cast to
// CareState::Drink in useDrink. Reordering the rows alone would sell one drink and pour another.
const Good Drinks[2]
    = { { "drugs4.png", "Микстура", "mikstura", 51 }, { "drugs5.png", "Сироп", "sirop", 83 } };
// The same holds here for care.foods, foodPrice, foodId and the cast to CareState::Food in feed.
const Good Foods[2]
    = { { "petfood1.png", "Корм +50%", "", 49 }, { "petfood2.png", "Корм +100%", "", 50 } };

// The food's dialog ("callbacks[1](this, {"food":ID})" confirms) and the buttons' calls.
const char *careScript = R"((function () {
    'use strict';
    window.callbacks = [];
    window.petFoodConfirm = function (id, name) {
        var old = document.querySelector('.alert');
        if (old)
            old.remove();
        var box = document.createElement('div');
        box.className = 'alert';
        var question = document.createElement('p');
        question.textContent = 'Дать питомцу: ' + name + '?';
        var yes = document.createElement('div');
        yes.className = 'button';
        yes.setAttribute('onclick', 'callbacks[1](this, {"food":' + id + '});');
        yes.textContent = 'Да';
        var no = document.createElement('div');
        no.className = 'button';
        no.setAttribute('onclick', 'callbacks[0](this);');
        no.textContent = 'Нет';
        window.callbacks = [function () { box.remove(); }, function (button, data) {
            var form = document.getElementById('feedForm');
            form.elements.food.value = data.food;
            form.submit();
        }];
        box.append(question, yes, no);
        document.body.appendChild(box);
    };
    window.petarenaTrain = function (pet, skill) {
        location.href = '/petarena/train/' + pet + '/' + skill + '/';
    };
    window.trainStat = function (code) { location.href = '/trainer/train/' + code + '/'; };
})();
)";

// careScript finds feedForm by its id and fills the field called food, so those two names must
// stay the same in both. The form stands outside the goods list and is shared by both foods.
constexpr std::string_view CharacterTemplate = R"(
<div class="shops">
  <p>Лекарства продаются в <a href="/shop/kiosk/">Киоске</a>, корм — в <a href="/shop/pets/">Зоомагазине</a>.</p>
  {{{trainer}}}
</div>
<div class="inventory">
  {{{goods}}}
</div>
<div class="pets">
  {{{pets}}}
</div>
<form id="feedForm" action="/player/feed/" method="post">
  <input type="hidden" name="food" value="">
</form>
<script src="/js/care.js"></script>
)";

// The code in the link is what useDrink compares with the path, including the closing slash.
constexpr std::string_view DrinkTemplate = R"(
<div class="object">
  <img src="/img/{{picture}}" alt="{{name}}">
  <span class="count">{{count}}</span>
  <a class="button" data-id="{{code}}" href="/player/use/{{code}}/">Выпить</a>
</div>
)";

constexpr std::string_view FoodTemplate = R"(
<div class="object">
  <img src="/img/{{picture}}" alt="{{name}}">
  <span class="count">{{count}}</span>
  {{{button}}}
</div>
)";

// The first pet's health: "Друг хозяина", then "Жизни: N/M" right after it.
constexpr std::string_view PetTemplate = R"(
<div class="pet">
  <span class="owner">Друг хозяина</span><br><span class="brown">Жизни: {{hp}}/{{maxhp}}</span>
  {{{button}}}
</div>
)";

// Builds the goods and the pets as separate strings and then sets them into CharacterTemplate. It
// only reads the state, so a used-up drink or food disappears simply because its count is 0 at the
// next drawing.
std::string characterFragment(const GameState &state)
{
    const CareState &care = state.care;
    std::string goods;
    for (int i = 0; i < 2; ++i) {
        if (care.drinks[size_t(i)] > 0)
            goods += html::render(DrinkTemplate,
                { { "picture", Drinks[i].picture }, { "name", Drinks[i].name },
                    { "count", std::to_string(care.drinks[size_t(i)]) },
                    { "code", Drinks[i].code } });
    }
    for (int i = 0; i < 2; ++i) {
        if (care.foods[size_t(i)] == 0)
            continue;
        // The name lands inside a single-quoted script string within a button's call, so a food's
        // name must not contain a quote. The id is the one from foodId, which the dialog hands on
        // to the form and feed checks.
        const std::string call = "petFoodConfirm(" + std::to_string(CareState::foodId[size_t(i)])
            + ", '" + Foods[i].name + "');";
        goods += html::render(FoodTemplate,
            { { "picture", Foods[i].picture }, { "name", Foods[i].name },
                { "count", std::to_string(care.foods[size_t(i)]) },
                { "button", street::button(call, "Дать питомцу") } });
    }
    std::string pets;
    // Pets are numbered from 1 because the number goes into the training address: the second pet's
    // button opens /petarena/train/2/.
    for (int pet = 1; pet <= care.pets; ++pet) {
        const std::string button = street::button(
            "document.location.href='/petarena/train/" + std::to_string(pet) + "/';",
            "Дрессировать");
        // The state read here has one pair of health values, petHp and petMaxHp, so only the first
        // pet gets a health line. The others get just the training button.
        if (pet == 1)
            pets += html::render(PetTemplate,
                { { "hp", std::to_string(care.petHp) }, { "maxhp", std::to_string(care.petMaxHp) },
                    { "button", button } });
        else
            pets += "<div class=\"pet\">\n" + street::indented(button, 2) + "</div>\n";
    }
    return html::render(CharacterTemplate,
        { { "trainer", street::button("document.location.href='/trainer/';", "Тренер") },
            { "goods", goods }, { "pets", pets } });
}

// A shop: each good with its price and a button carrying its data-item.
Reply shopPage(PageContext &context, const std::string &title, const std::string &path,
    const Good (&goods)[2], const std::array<long long, 2> &prices, const char *currency,
    const std::string &said)
{
    // The message is escaped by notice, while the title, names and currency go in as they are.
    // Pass only fixed texts for those.
    std::string content = "<h1>" + title + "</h1>\n" + notice(said) + "<ul class=\"goods\">\n";
    for (int i = 0; i < 2; ++i) {
        content += "  <li><img src=\"/img/" + std::string(goods[i].picture) + "\" alt=\"\"> "
            + goods[i].name + " — " + std::to_string(prices[size_t(i)]) + " " + currency
            + " <a class=\"button\" data-item=\"" + std::to_string(goods[i].item) + "\" href=\""
            + path + "buy/" + std::to_string(goods[i].item) + "/\">Купить</a></li>\n";
    }
    return gamePage(context, title, content + "</ul>\n");
}

Reply kiosk(PageContext &context)
{
    return shopPage(context, "Киоск", "/shop/kiosk/", Drinks, CareState::drinkPrice, "монет", {});
}

Reply kioskBuy(PageContext &context)
{
    // For /shop/kiosk/buy/51/ this is 51, the first row of Drinks. A malformed number comes back
    // as -1, which matches no row.
    const long long item = pathNumber(context.request.path, "/shop/kiosk/buy/");
    Account &player = *context.player;
    // Stays as the answer when no row matches; each outcome of a match overwrites it.
    std::string said = "Нет такого товара.";
    for (int i = 0; i < 2; ++i) {
        if (item != Drinks[i].item)
            continue;
        // Having exactly the price is enough. Coins and the drink's count change together in the
        // other branch, so a refused purchase leaves both alone.
        if (player.money < CareState::drinkPrice[size_t(i)]) {
            said = "Не хватает денег.";
        } else {
            player.money -= CareState::drinkPrice[size_t(i)];
            ++context.state.care.drinks[size_t(i)];
            said = std::string("Куплено: ") + Drinks[i].name + ".";
        }
    }
    // Drawn after the purchase, in the same reply, with the result as its message.
    return shopPage(context, "Киоск", "/shop/kiosk/", Drinks, CareState::drinkPrice, "монет", said);
}

Reply petShop(PageContext &context)
{
    return shopPage(context, "Зоомагазин", "/shop/pets/", Foods, CareState::foodPrice, "руды", {});
}

Reply petShopBuy(PageContext &context)
{
    // Works as kioskBuy does, but with the Foods table and paid in ore instead of coins.
    const long long item = pathNumber(context.request.path, "/shop/pets/buy/");
    Account &player = *context.player;
    std::string said = "Нет такого товара.";
    for (int i = 0; i < 2; ++i) {
        if (item != Foods[i].item)
            continue;
        if (player.ore < CareState::foodPrice[size_t(i)]) {
            said = "Не хватает руды.";
        } else {
            // Buying only adds to the stock; the pet gains nothing until feed uses the food up.
            player.ore -= CareState::foodPrice[size_t(i)];
            ++context.state.care.foods[size_t(i)];
            said = std::string("Куплено: ") + Foods[i].name + ".";
        }
    }
    return shopPage(
        context, "Зоомагазин", "/shop/pets/", Foods, CareState::foodPrice, "руды", said);
}

Reply useDrink(PageContext &context)
{
    CareState &care = context.state.care;
    for (int i = 0; i < 2; ++i) {
        // The whole path must match, so an unknown code changes nothing. The count test keeps a
        // repeated click or an old page from taking the stock below zero.
        if (context.request.path == std::string("/player/use/") + Drinks[i].code + "/"
            && care.drinks[size_t(i)] > 0) {
            --care.drinks[size_t(i)];
            // A drink acts on the player's account, whereas food acts on the pet kept in care.
            CareState::drink(*context.player, CareState::Drink(i));
        }
    }
    // The reply is the same whether or not something was drunk; the redrawn count shows the
    // result.
    return Reply::redirect("/player/");
}

Reply feed(PageContext &context)
{
    CareState &care = context.state.care;
    for (int i = 0; i < 2; ++i) {
        // The form's value is compared as text with the ids from foodId, not with the shop's item
        // numbers. Food is spent only when there is some in stock and a pet to eat it.
        if (context.request.param("food") == std::to_string(CareState::foodId[size_t(i)])
            && care.foods[size_t(i)] > 0 && care.pets > 0) {
            --care.foods[size_t(i)];
            care.feed(CareState::Food(i));
        }
    }
    return Reply::redirect("/player/");
}

} // namespace

std::string notice(const std::string &text)
{
    // Empty text gives no paragraph at all, so a page without a message can pass {}. The caller's
    // text is left unchanged.
    return text.empty() ? std::string() : "<p class=\"notice\">" + html::escape(text) + "</p>\n";
}

// The number in a path after `prefix` up to the next "/", or -1.
long long pathNumber(const std::string &path, const std::string &prefix)
{
    // Searching backwards from position 0 can match only at the very start, so this is a "begins
    // with" test.
    if (path.rfind(prefix, 0) != 0)
        return -1;
    // In /shop/pets/buy/49/ the prefix is 15 long and the next slash is at 17, so two characters,
    // "49", are taken. With no closing slash find gives npos, the count becomes huge, and substr
    // stops at the end of the path.
    const std::string rest
        = path.substr(prefix.size(), path.find('/', prefix.size()) - prefix.size());
    long long n = -1;
    // A false result means the text was no number, and the caller gets -1 whatever n holds.
    return wholeNumber(rest, n) ? n : -1;
}

std::string careOnCharacterPage(const GameState &state)
{
    return characterFragment(state);
}

void registerCare(Router &router)
{
    // The buying and drinking handlers dereference context.player without a test, so they must
    // stay under a route kind that supplies a player.
    router.add(RouteKind::PlayerPage, "GET", "/shop/kiosk/", kiosk);
    router.add(RouteKind::PlayerPage, "GET", "/shop/kiosk/buy/*", kioskBuy);
    router.add(RouteKind::PlayerPage, "GET", "/shop/pets/", petShop);
    router.add(RouteKind::PlayerPage, "GET", "/shop/pets/buy/*", petShopBuy);
    router.add(RouteKind::PlayerPage, "GET", "/player/use/*", useDrink);
    router.add(RouteKind::PlayerPage, "POST", "/player/feed/", feed);
    // The script depends on no player or state, so it is served as a Site route.
    router.add(RouteKind::Site, "GET", "/js/care.js",
        [](PageContext &) { return Reply::binary(careScript, "text/javascript; charset=utf-8"); });
}

} // namespace quor::practice
