// The fast-food restaurant "ШаурБургерс": the shift form with its length list (1 to 8
// hours), the shift's countdown in the page title on game time (the page the alleys send
// a busy player to), the pay when the shift has run out; and the injuries, treated at
// home for honey.

#include "areas/Job.h"
#include "areas/Areas.h"
#include "areas/Layout.h"
#include "areas/StreetMarkup.h"
#include "server/GameState.h"
#include "server/Html.h"
#include "server/KeyValues.h"
#include "server/Router.h"

#include <array>

namespace quor::practice {

namespace {

// Runs a job on game time and the cure of an injury. Starting a shift sets the cooldown "work",
// names the job as the workplace and notes the pay owed. The restaurant page and the character
// page's fragment call settle before they build anything, so a finished shift is closed by the
// next visit to either. Handlers that change something answer with the page they belong to.
const char *const restaurant = "ШаурБургерс";
const std::array<const char *, 8> lengths
    = { "1 час", "2 часа", "3 часа", "4 часа", "5 часов", "6 часов", "7 часов", "8 часов" };

// The cooldown "work" is shared with the other workplace, and alley.work says whose it is. While
// it runs for another place this gives 0, so 0 alone does not mean the player is free.
long long shiftLeft(const GameState &state)
{
    return state.alley.work == "job" ? state.cooldowns.remaining("work", state.clock.now()) : 0;
}

Reply restaurantPage(PageContext &context, const std::string &notice = {})
{
    GameState &state = context.state;
    state.job.settle(*context.player, state.cooldowns, state.clock.now());
    std::string content = std::string("<h1>") + restaurant + "</h1>\n" + notice;
    if (const long long left = shiftLeft(state); left > 0) {
        // The redesigned page (the fault "layout") shows the shift without its countdown.
        if (context.redesigned)
            return gamePage(context, restaurant,
                content + "<p class=\"work\">Вы работаете.</p>\n"
                    + street::script(state.clock.speed()));
        return gamePage(context, street::countdownTitle(left, restaurant),
            content + "<p class=\"work\">Вы работаете. До конца смены: "
                + html::timer(left, state.clock.speed()) + "</p>\n"
                + street::script(state.clock.speed()));
    }
    // The restaurant's own shift was handled above, so time still left here belongs to work
    // elsewhere and the form is withheld.
    if (state.cooldowns.remaining("work", state.clock.now()) > 0)
        return gamePage(context, restaurant, content + "<p>Вы сейчас заняты другой работой.</p>\n");
    content += "<p>Смена приносит " + html::thousands(state.job.payPerHour)
        + " монет в час.</p>\n"
          "<form id=\"workForm\" action=\"/shaurburgers/work/\" method=\"post\">\n"
          "  <select name=\"time\">\n";
    // Each value is the index plus one and so equals the hours: the first entry sends 1, the last
    // 8, the range startShift accepts.
    for (size_t i = 0; i < lengths.size(); ++i)
        content
            += "    <option value=\"" + std::to_string(i + 1) + "\">" + lengths[i] + "</option>\n";
    content += "  </select>\n</form>\n" + street::button("sendForm('#workForm', this)", "Работать")
        + street::script(state.clock.speed());
    return gamePage(context, restaurant, content);
}

Reply startShift(PageContext &context)
{
    GameState &state = context.state;
    // Any running work blocks a new shift, here or elsewhere; going on would overwrite the
    // cooldown and the pay still owed.
    if (state.cooldowns.remaining("work", state.clock.now()) > 0)
        return restaurantPage(context);
    long long hours = 0;
    // A length that is missing or outside 1 to 8 is no error and becomes one hour.
    if (!wholeNumber(context.request.param("time"), 1, 8, hours))
        hours = 1;
    // An earlier shift may have ended with no page opened since. It must be settled before the
    // cooldown and owed are overwritten below, or its pay would be lost.
    state.job.settle(*context.player, state.cooldowns, state.clock.now());
    state.alley.work = "job";
    state.cooldowns.start("work", double(hours * 3600), state.clock.now());
    // The pay is fixed at the start from the rate of that moment: 3 hours run 10800 game seconds
    // and owe three times payPerHour.
    state.job.owed = hours * state.job.payPerHour;
    ++state.job.shifts;
    return restaurantPage(context);
}

Reply homePage(PageContext &context, const std::string &notice = {})
{
    const JobState &job = context.state.job;
    std::string content = "<h1>Дом</h1>\n" + notice;
    if (job.injured)
        content += "<p>У вас травма. <a href=\"/home/travma/\">Вылечить за "
            + std::to_string(JobState::treatmentHoney) + " меда</a></p>\n";
    else
        content += "<p>Вы здоровы.</p>\n";
    return gamePage(context, "Дом", content);
}

// Both checks come before any change, so a refusal costs nothing. Honey equal to the price is
// enough and leaves 0; opening the link again after the cure finds no injury and takes no more.
Reply treat(PageContext &context)
{
    JobState &job = context.state.job;
    if (!job.injured)
        return homePage(context);
    if (job.honey < JobState::treatmentHoney)
        return homePage(context, "<p class=\"notice\">Не хватает меда.</p>\n");
    job.honey -= JobState::treatmentHoney;
    job.injured = false;
    ++job.treatments;
    return homePage(context, "<p class=\"notice\">Травма вылечена.</p>\n");
}

} // namespace

namespace job {

std::string characterFragment(GameState &state, Account &player)
{
    state.job.settle(player, state.cooldowns, state.clock.now());
    std::string fragment = "<div class=\"honey\">\n  Мед: <span class=\"med\" title=\"Меда: "
        + html::thousands(state.job.honey) + "\">" + html::thousands(state.job.honey)
        + "</span>\n</div>\n";
    if (state.job.injured)
        fragment
            += "<div class=\"injury\">\n  <h2>Травма</h2>\n"
               "  <p>Вы травмированы. Лечение — <a class=\"home\" href=\"/home/\">дома</a>.</p>\n"
               "</div>\n";
    return fragment;
}

std::string squareLink()
{
    return std::string("  <li><a href=\"/shaurburgers/\">") + restaurant + "</a></li>\n";
}

} // namespace job

void registerJob(Router &router)
{
    // The two pages with an optional notice are wrapped in lambdas, because a default argument is
    // lost when a function is passed as a handler.
    router.add(RouteKind::PlayerPage, "GET", "/shaurburgers/",
        [](PageContext &context) { return restaurantPage(context); });
    router.add(RouteKind::PlayerPage, "POST", "/shaurburgers/work/", startShift);
    router.add(RouteKind::PlayerPage, "GET", "/home/",
        [](PageContext &context) { return homePage(context); });
    router.add(RouteKind::PlayerPage, "GET", "/home/travma/", treat);
}

} // namespace quor::practice
