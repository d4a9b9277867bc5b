// The pets' training page: the three skills with their prices, which grow with every
// level, the rest after a training and the coma, both on the game's time.

#include "areas/Areas.h"
#include "areas/Care.h"
#include "areas/Layout.h"
#include "areas/StreetMarkup.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/Router.h"

#include <cstdio>

namespace quor::practice {

namespace {

// Both tables are indexed by the skill number, which is also the second index of care.skills, so
// their order must agree with each other and with the stored levels.
const char *const SkillNames[CareState::SkillCount]
    = { "Нацеленность", "Преданность", "Массивность" };
// These codes go into the button's call and are compared literally with the end of the request
// path, so changing one changes the address.
const char *const SkillCodes[CareState::SkillCount] = { "focus", "loyality", "mass" };

// "[hh:mm:ss]" of game seconds, as the game's timer elements show them; the seconds
// stand in the element's "timer" attribute.
std::string timerElement(long long seconds)
{
    char clock[32];
    // Hours are not wrapped at a day: 3725 gives 01:02:05 and 90000 gives 25:00:00.
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
        seconds % 60);
    return "<span class=\"timer\" timer=\"" + std::to_string(seconds) + "\">" + clock + "</span>";
}

// Draws the page from the state as it stands, so petTraining calls it after its changes to show
// the new level, price and rest. pet counts from 1 and must already be checked against care.pets,
// because it is used as an index here.
Reply petArena(PageContext &context, int pet, const std::string &said)
{
    GameState &state = context.state;
    const CareState &care = state.care;
    std::string content = "<h1>Дрессировка питомца</h1>\n" + notice(said);
    // The coma takes precedence: if a rest runs as well, only the coma's countdown is shown.
    if (const long long coma = state.cooldowns.remaining("petcoma", state.clock.now()); coma > 0)
        content += "<p class=\"coma\">Он самостоятельно вылечится через: " + timerElement(coma)
            + "</p>\n";
    else if (const long long rest = state.cooldowns.remaining("petrest", state.clock.now()))
        content += "<p class=\"rest\">Питомец отдыхает: " + timerElement(rest) + "</p>\n";
    for (int skill = 0; skill < CareState::SkillCount; ++skill) {
        const int level = care.skills[size_t(pet - 1)][size_t(skill)];
        content += "<div class=\"skill\">\n  <b>" + std::string(SkillNames[skill])
            + "</b><span class=\"price\"><span class=\"tugriki\">"
            + html::thousands(CareState::skillPrice(level)) + "</span></span>\n  <span "
            + "class=\"level\">" + std::to_string(level) + "</span>\n"
            + street::indented(street::button("petarenaTrain(" + std::to_string(pet) + ", '"
                                       + SkillCodes[skill] + "', this);",
                                   "Тренировать"),
                2)
            + "</div>\n";
    }
    return gamePage(context, "Дрессировка", content + "<script src=\"/js/care.js\"></script>\n");
}

// "/petarena/train/N/" shows pet N's page; "/petarena/train/N/SKILL/" trains the skill.
Reply petTraining(PageContext &context)
{
    GameState &state = context.state;
    CareState &care = state.care;
    const long long pet = pathNumber(context.request.path, "/petarena/train/");
    // Keeps the number within 1 to care.pets before pet - 1 becomes an index.
    if (pet < 1 || pet > care.pets)
        return Reply::redirect("/player/");
    const std::string prefix = "/petarena/train/" + std::to_string(pet) + "/";
    // What is left is empty for the page itself, or the skill with its slash, such as "focus/"
    // from "/petarena/train/2/focus/".
    const std::string skillCode = context.request.path.substr(prefix.size());
    if (skillCode.empty())
        return petArena(context, int(pet), {});
    int skill = 0;
    // The slash is part of the comparison, so "focus" without it is unknown. Running through the
    // table without a match leaves skill at SkillCount, which the next test takes as not found.
    while (skill < CareState::SkillCount && skillCode != std::string(SkillCodes[skill]) + "/")
        ++skill;
    if (skill == CareState::SkillCount)
        return petArena(context, int(pet), "Нет такого умения.");
    const double now = state.clock.now();
    // This check and the one for money return before anything is changed, so a refused training
    // costs nothing and starts no rest.
    if (state.cooldowns.remaining("petcoma", now) > 0
        || state.cooldowns.remaining("petrest", now) > 0)
        return petArena(context, int(pet), "Питомец не может тренироваться.");
    int &level = care.skills[size_t(pet - 1)][size_t(skill)];
    Account &player = *context.player;
    if (player.money < CareState::skillPrice(level))
        return petArena(context, int(pet), "Не хватает денег.");
    // level refers to the stored value, so the price must be taken before ++level; in the other
    // order the player would pay the price of the next level.
    player.money -= CareState::skillPrice(level);
    ++level;
    state.cooldowns.start("petrest", double(care.petRestSeconds), now);
    return petArena(context, int(pet), std::string("Умение улучшено: ") + SkillNames[skill] + ".");
}

} // namespace

void registerPetArena(Router &router)
{
    router.add(RouteKind::PlayerPage, "GET", "/petarena/train/*", petTraining);
}

} // namespace quor::practice
