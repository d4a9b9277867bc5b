// The trainer of the seven characteristics: each with its price, which grows with every
// point, or what is missing ("Не хватает") and a disabled button.

#include "areas/Areas.h"
#include "areas/Care.h"
#include "areas/Layout.h"
#include "areas/StreetMarkup.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"

namespace quor::practice {

namespace {

// The trainer's names of the characteristics (the rel of each row).
const char *const TrainerCodes[CharacteristicCount]
    = { "health", "strength", "dexterity", "resistance", "intuition", "attention", "charism" };

// Each characteristic with its price, or what is missing and a disabled button.
Reply trainerPage(PageContext &context, const std::string &said)
{
    const Account &player = *context.player;
    std::string rows;
    // One index reads the code, the name and the value, so TrainerCodes must keep the order of
    // Characteristic. Its codes differ from characteristicKeys in places, such as resistance for
    // stamina.
    for (int i = 0; i < CharacteristicCount; ++i) {
        const long long price = CareState::trainerPrice(player.stats[size_t(i)]);
        std::string row = "<li class=\"stat\" rel=\"" + std::string(TrainerCodes[i]) + "\">\n"
            + "  <div class=\"label\"><b>" + characteristicNames()[size_t(i)]
            + "</b><span class=\"num\">" + std::to_string(player.stats[size_t(i)])
            + "</span></div>\n";
        // Money equal to the price is enough. With 100 and a price of 130 the row names the
        // missing 30 and its button carries no onclick.
        if (player.money < price)
            row += "  <div class=\"c\">Не хватает <span class=\"tugriki\">"
                + html::thousands(price - player.money)
                + "</span></div>\n  <div class=\"button\" rel=\"disabled\">Тренировать</div>\n";
        else
            row += "  <span class=\"tugriki\">" + html::thousands(price) + "</span>\n"
                + "  <div class=\"button\" rel=\"enabled\" onclick=\"trainStat('" + TrainerCodes[i]
                + "');\">Тренировать</div>\n";
        rows += row + "</li>\n";
    }
    return gamePage(context, "Тренер",
        "<h1>Тренер</h1>\n" + notice(said) + "<ul class=\"stats\">\n" + street::indented(rows, 2)
            + "</ul>\n<h3>Советы тренера</h3>\n<p>Чем выше умение, тем дороже урок.</p>\n"
            + "<script src=\"/js/care.js\"></script>\n");
}

// Finds the characteristic by comparing the whole path: /trainer/train/strength/ matches at i = 1
// and trains stats[1]. The closing slash is part of the match.
Reply train(PageContext &context)
{
    const std::string &path = context.request.path;
    Account &player = *context.player;
    for (int i = 0; i < CharacteristicCount; ++i) {
        if (path != "/trainer/train/" + std::string(TrainerCodes[i]) + "/")
            continue;
        // Price and money are tested again here, since the address can be requested whatever the
        // button showed. The price is taken before the point is added, so the lesson costs what
        // the current value asks; the reply then shows the price for the new one.
        const long long price = CareState::trainerPrice(player.stats[size_t(i)]);
        if (player.money < price)
            return trainerPage(context, "Не хватает денег.");
        player.money -= price;
        ++player.stats[size_t(i)];
        return trainerPage(context, "Тренировка завершена.");
    }
    // Reached only when no code matched, so nothing has been paid.
    return trainerPage(context, "Нет такого умения.");
}

} // namespace

void registerTrainer(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/trainer/",
        [](PageContext &context) { return trainerPage(context, {}); });
    router.add(RouteKind::PlayerPage, "GET", "/trainer/train/*", train);
}

} // namespace quor::practice
