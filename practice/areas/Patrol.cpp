// The patrol: the offer on the alleys' page with the district carousel and the length
// list, the patrol's countdown on game time, the whistle's price and the health it
// needs, and the street magician who points to a caravan in the desert, where robbing it
// pays (the money written with a thousands separator).

#include "areas/Patrol.h"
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

// Turns the patrol's state into page fragments and changes that state when the player answers
// them. A patrol runs exactly as long as the cooldown "patrol" has time left; the rest lives in
// PatrolState. send() checks the form, takes the money, starts the cooldown and may set
// caravanWaiting, which opens the robbery form in the desert until robCaravan clears it. The
// markup and the page script are tied together by ids, class names and the "timer" attribute, so
// they have to change together. The names below stand in district order: index 0 is district 1.
const std::array<const char *, PatrolState::districtCount> districtNames
    = { "Кремлевский", "Звериный", "Вокзальный", "Винно-заводский", "Монеточный", "Небоскреб-сити",
          "Промышленный", "Телевизионный", "Базарный", "Парковый", "Спальный", "Дворцовый",
          "Газовый", "Научный", "Причальный", "Водоохранный", "Ханский", "Солнечный" };

const char *const magicianNotice = "Ваши действия привлекли уличного мага Акакия Фокусова.";

// The patrol's own page script: the district carousel, the desert's robbery button and
// the patrol line's countdown, whose "timer" attribute turns -1 when it has run out.
const char *patrolScript = R"((function () {
    'use strict';
    var speed = Number((document.currentScript && document.currentScript.dataset.speed) || 1);
    var current = 0;
    function regions() { return Array.prototype.slice.call(document.querySelectorAll('.regions .region')); }
    function show(index) {
        var items = regions();
        if (!items.length)
            return;
        current = ((index % items.length) + items.length) % items.length;
        items.forEach(function (item, i) { item.classList.toggle('hidden', i !== current); });
        var district = /region(\d+)/.exec(items[current].querySelector('i').className);
        var field = document.querySelector('input[name=region]');
        if (field && district)
            field.value = district[1];
    }
    // The carousel stands just before the district, so the right arrow brings it in.
    regions().forEach(function (item, i) {
        if (!item.classList.contains('hidden'))
            current = i;
    });
    window.alleyInitCarousel = function (district) {
        var items = regions();
        for (var i = 0; i < items.length; ++i) {
            if (items[i].querySelector('.region' + district))
                current = i - 1;
        }
    };
    window.alleyCarouselStep = function (step) { show(current + step); };
    window.desertRob = function (button) { window.sendForm('#robForm', button); };

    function two(n) { return (n < 10 ? '0' : '') + n; }
    Array.prototype.forEach.call(document.querySelectorAll('[timer]'), function (timer) {
        var left = Number(timer.getAttribute('timer'));
        if (!(left >= 0))
            return;
        var started = Date.now();
        function tick() {
            var s = Math.max(0, Math.ceil(left - (Date.now() - started) / 1000 * speed));
            timer.textContent = two(Math.floor(s / 3600)) + ':' + two(Math.floor(s / 60) % 60) + ':' + two(s % 60);
            if (s > 0)
                setTimeout(tick, 250);
            else
                timer.setAttribute('timer', '-1');
        }
        tick();
    });
})();
)";

// The script tag hands the game clock's speed to the page script as data-speed, where it
// multiplies the real seconds passed: at speed 10 a countdown of 600 game seconds ends after one
// real minute.
std::string script(double speed)
{
    char factor[32];
    std::snprintf(factor, sizeof factor, "%g", speed);
    return std::string("<script src=\"/js/patrol.js\" data-speed=\"") + factor + "\"></script>\n";
}

// Writes hours, minutes and seconds in the same form as the page script's tick, so the text does
// not change shape when the script takes over. Hours are not wrapped at a day: 3725 gives 01:02:05
// and 90000 gives 25:00:00.
std::string clock(long long s)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

// The robbery form exists only while a caravan waits; its button goes through desertRob, which
// submits the form by its id robForm.
Reply desertPage(PageContext &context)
{
    const GameState &state = context.state;
    std::string content = "<h1>Пустыня</h1>\n";
    if (state.patrol.caravanWaiting)
        content += "<p>По пустыне идет караван.</p>\n"
                   "<form id=\"robForm\" action=\"/desert/rob/\" method=\"post\">\n"
                   "  <input type=\"hidden\" name=\"caravan\" value=\"1\">\n"
                   "</form>\n"
            + street::button("desertRob(this, '/desert/rob/')", "Ограбить караван");
    else
        content += "<p>Караванов не видно.</p>\n";
    return gamePage(context, "Пустыня",
        content + street::script(state.clock.speed()) + script(state.clock.speed()));
}

Reply robCaravan(PageContext &context)
{
    GameState &state = context.state;
    std::string content = "<h1>Пустыня</h1>\n";
    // The flag is tested again here because the POST may arrive from a page opened earlier, when
    // the caravan has been robbed since.
    if (state.patrol.caravanWaiting) {
        // Clearing the flag along with the payment makes one sighting pay once: a repeated POST
        // takes the other branch and leaves the money alone.
        state.patrol.caravanWaiting = false;
        context.player->money += state.patrol.caravanMoney;
        state.patrol.robbed += state.patrol.caravanMoney;
        content += "<p class=\"robbed\">Вы ограбили караван и заработали <span class=\"tugriki\">"
            + html::thousands(state.patrol.caravanMoney) + "</span> монет.</p>\n";
    } else {
        content += "<p>Караван уже ушел.</p>\n";
    }
    return gamePage(context, "Пустыня", content);
}

} // namespace

namespace patrol {

// Computed afresh from the game clock at each call, so nothing has to count the patrol down. The
// key "patrol" must match the one that send() and the leave route start.
long long left(const GameState &state)
{
    return state.cooldowns.remaining("patrol", state.clock.now());
}

// The seconds are written twice: in the "timer" attribute, from which the script counts, and as
// text, which is right before the script runs. Without the countdown there is no such attribute
// here, so the script finds nothing to tick in this block.
std::string runningBlock(const GameState &state, bool countdown)
{
    const long long seconds = left(state);
    const std::string line = countdown
        ? "  <p>Патрулирование: <span id=\"patrol\" class=\"value\" timer=\""
            + std::to_string(seconds) + "\">" + clock(seconds) + "</span></p>\n"
        : std::string("  <p>Вы на патрулировании.</p>\n");
    return "<div class=\"patrol\">\n" + line
        + "  <a href=\"/alley/patrol/leave/\">Улизнуть с патрулирования</a>\n"
          "</div>\n"
        + script(state.clock.speed());
}

std::string offer(const GameState &state)
{
    const PatrolState &patrol = state.patrol;
    std::string carousel;
    // Districts are numbered from 1, as in the form, hence the -1 when the name is looked up.
    // Those not offered are left out, so the arrows step over them.
    for (int district = 1; district <= PatrolState::districtCount; ++district) {
        if (!patrol.offers(district))
            continue;
        // The number goes into the icon's class, such as "region7", because the script reads the
        // district back from there and copies it into the hidden field when an arrow is pressed.
        const std::string number = std::to_string(district);
        carousel += std::string("      <div class=\"region")
            + (district == patrol.baseDistrict ? "" : " hidden") + "\"><i class=\"icon region"
            + number + "\"></i>" + districtNames[size_t(district - 1)] + "</div>\n";
    }
    std::string offer = "<div class=\"patrol\">\n"
                        "  <h2>Патрулирование</h2>\n"
                        "  <form id=\"patrolForm\" action=\"/alley/patrol/\" method=\"post\">\n"
                        "    <div class=\"regions\">\n"
        + carousel
        + "      <span id=\"region-choose-arrow-left\" class=\"arrow\" "
          "onclick=\"alleyCarouselStep(-1)\">&lt;</span>\n"
          "      <span id=\"region-choose-arrow-right\" class=\"arrow\" "
          "onclick=\"alleyCarouselStep(1)\">&gt;</span>\n"
          "      <input type=\"hidden\" name=\"region\" value=\""
        + std::to_string(patrol.baseDistrict)
        + "\">\n"
          "    </div>\n"
          "    <select name=\"time\">\n";
    // send() accepts the same bounds and step; a length added here alone would be turned into 10
    // minutes there.
    for (int minutes = 10; minutes <= 120; minutes += 10)
        offer += "      <option value=\"" + std::to_string(minutes) + "\">"
            + std::to_string(minutes) + " минут</option>\n";
    return offer + "    </select>\n  </form>\n"
        + street::indented(street::button("sendForm('#patrolForm', this)", "Патрулировать"), 2)
        + "</div>\n" + script(state.clock.speed());
}

// The refusals come before the first change of state, so a refused patrol costs nothing. An empty
// answer means either that no patrol could start or that one started without meeting the magician.
std::string send(PageContext &context)
{
    GameState &state = context.state;
    PatrolState &patrol = state.patrol;
    Account &player = *context.player;
    if (left(state) > 0 || !state.alley.patrolOffered)
        return {};
    // Multiplying both sides instead of dividing avoids rounding. With minHealth 20 and maxHp 250,
    // 50 health passes (5000 against 5000) and 49 is refused (4900). The LL suffix keeps the
    // product out of int range trouble.
    if (player.hp * 100LL < static_cast<long long>(patrol.minHealth) * player.maxHp)
        return "<p class=\"notice\">У вас слишком мало здоровья.<br>Подлечитесь и "
               "возвращайтесь.</p>\n";
    if (player.money < patrol.whistle)
        return "<p class=\"notice\">У вас не хватает денег на свисток. А без свистка от патруля "
               "толку мало.</p>\n";
    // A missing or odd length does not refuse the patrol but shortens it to the minimum: 25 lies
    // within the range but is no multiple of ten, so it becomes 10.
    long long minutes = 0;
    if (!wholeNumber(context.request.param("time"), 10, 120, minutes) || minutes % 10 != 0)
        minutes = 10;
    // The range check comes first, so offers() sees only numbers from 1 to 18. A district outside
    // the player's side falls back to the base district, which is not itself checked against the
    // offered ones.
    long long district = 0;
    if (!wholeNumber(context.request.param("region"), 1, PatrolState::districtCount, district)
        || !patrol.offers(int(district)))
        district = patrol.baseDistrict;
    // From here on the patrol is going out, and the whistle is paid for whether or not a caravan
    // turns up.
    player.money -= patrol.whistle;
    patrol.lastDistrict = int(district);
    patrol.lastMinutes = int(minutes);
    ++patrol.patrols;
    // The cooldown counts game seconds, so 30 minutes become 1800.
    state.cooldowns.start("patrol", double(minutes * 60), state.clock.now());
    // Counts down per patrol sent: with caravans at 2, the next two patrols meet the magician and
    // the third gets an empty notice.
    if (patrol.caravans <= 0)
        return {};
    --patrol.caravans;
    // The caravan can be robbed at once, without waiting for the patrol to end. Being a flag and
    // not a count, it holds one caravan: a second sighting before the robbery adds none.
    patrol.caravanWaiting = true;
    return std::string("<p rw=\"true\">") + magicianNotice
        + " Он указал вам на караван, что идет через <a href=\"/desert/\">пустыню</a>.</p>\n";
}

} // namespace patrol

void registerPatrol(Router &router)
{
    router.add(RouteKind::Site, "GET", "/js/patrol.js", [](PageContext &) {
        return Reply::binary(patrolScript, "text/javascript; charset=utf-8");
    });
    router.add(RouteKind::PlayerPage, "GET", "/alley/patrol/leave/", [](PageContext &context) {
        // Restarting the cooldown with length 0 ends the patrol. The whistle's price is not
        // returned, and a caravan already pointed out stays in the desert.
        context.state.cooldowns.start("patrol", 0, context.state.clock.now());
        return Reply::redirect("/alley/");
    });
    router.add(RouteKind::PlayerPage, "GET", "/desert/", desertPage);
    router.add(RouteKind::PlayerPage, "POST", "/desert/rob/", robCaravan);
}

} // namespace quor::practice
