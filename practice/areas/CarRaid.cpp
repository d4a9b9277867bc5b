// Raid days and the cars: the taxi that every page shows while a raid day lasts, the
// Arbat's taxi stand (the points gained, the day's bonus, the car, the choice of another
// car, the trip button or the running trip), and the car's page with the refuel button.
// The stand's buttons send their forms and come back to the Arbat, where the notice of
// what happened is shown once.

#include "areas/CarRaid.h"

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

constexpr std::string_view TaxiTemplate = R"(
<div class="raid">
  <a href="/arbat/"><img src="/img/taxi.jpg" alt="Бомбилы"></a>
</div>
)";

// The triple-brace slots are given ready markup, the double-brace ones plain values. The form ids
// must match the sendForm calls built in taxiStand and tripPart. chooseTripCar puts the id into
// the hidden field and returns false, so the clicked link does not also open the car's page.
constexpr std::string_view StandTemplate = R"(
<div class="taxi">
  <h2>Бомбила</h2>
  {{{notice}}}
  <p class="points">Баллов набрано: <b>{{points}}</b></p>
  {{{bonus}}}
  <div class="car">
    <a href="/automobile/car/{{id}}/">{{name}}</a>
    <span class="fuel">Бензин: {{fuel}}/{{tank}}</span>
  </div>
  {{{other}}}
  {{{trip}}}
  {{{choice}}}
  <form id="taxi-bonus" action="/arbat/taxi/bonus/" method="post">
  </form>
  <form id="taxi-trip" action="/arbat/taxi/trip/" method="post">
  </form>
  <form id="taxi-car" action="/arbat/taxi/car/" method="post">
    <input type="hidden" name="car" value="">
  </form>
  <script>
    function chooseTripCar(car) {
      var form = document.getElementById('taxi-car');
      form.elements.namedItem('car').value = car;
      form.submit();
      return false;
    }
  </script>
  {{{script}}}
</div>
)";

// The running trip: the label right before its timer, the game seconds left in the
// timer's attribute.
constexpr std::string_view RunningTemplate = R"(
<p class="trip"><span class="label">В пути:</span><span class="timer" timer="{{left}}">{{clock}}</span></p>
)";

constexpr std::string_view CarTemplate = R"(
<h1>{{name}}</h1>
{{{notice}}}
<p class="fuel">Бензин: {{fuel}}/{{tank}}</p>
{{{refuel}}}
<form id="refuel" action="/automobile/car/{{id}}/refuel/" method="post">
</form>
{{{script}}}
)";

// Takes the text by reference and empties it, which is what makes a message appear once. Call it
// only while building a page that will really be shown, or the message is lost.
std::string notice(std::string &text)
{
    if (text.empty())
        return {};
    const std::string markup = "<p class=\"notice\">" + html::escape(text) + "</p>";
    text.clear();
    return markup;
}

std::string clock(long long seconds)
{
    char text[32];
    // Hours are not wrapped into days: 3725 seconds give 01:02:05 and 90000 give 25:00:00.
    std::snprintf(
        text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// The list starts hidden, and the "other car" button in taxiStand reveals it. Each link passes its
// id to chooseTripCar in StandTemplate; the href still leads to the car's page when scripts do not
// run.
std::string carChoice(const CarRaidState &raid)
{
    std::string markup = "<div id=\"cars-trip-choose\" hidden>\n";
    for (const CarRaidState::Car &car : raid.cars) {
        const std::string id = std::to_string(car.id);
        markup += "  <a href=\"/automobile/car/" + id + "/\" onclick=\"return chooseTripCar(" + id
            + ");\">" + html::escape(car.name) + "</a>\n";
    }
    return markup + "</div>";
}

std::string tripPart(const CarRaidState &raid, double now)
{
    // tripLeft rounds up, so a trip in its last fraction of a second still shows the timer and not
    // the button.
    if (const long long left = raid.tripLeft(now))
        return html::render(
            RunningTemplate, { { "left", std::to_string(left) }, { "clock", clock(left) } });
    // Whole minutes, rounded down: 3600 seconds show 60, and 90 seconds show 1.
    return street::button("sendForm('#taxi-trip', this)",
        "Бомбить - " + std::to_string(raid.tripSeconds / 60) + " мин.");
}

// Back to the stand after a form.
Reply backToStand()
{
    // The form handlers draw nothing themselves. What they have to say waits in carRaid.notice
    // until taxiStand draws it.
    return Reply::redirect("/arbat/");
}

Reply bonus(PageContext &context)
{
    GameState &state = context.state;
    // The result can be ignored: a refused bonus changes nothing, and the stand shows a disabled
    // button once it is taken.
    state.carRaid.takeBonus(state.clock.now());
    return backToStand();
}

Reply trip(PageContext &context)
{
    GameState &state = context.state;
    // Only the empty tank needs words. A running trip is visible as the timer, and without a raid
    // day or a car the stand is not drawn at all.
    if (state.carRaid.startTrip(state.clock.now()) == CarRaidState::Trip::EmptyTank)
        state.carRaid.notice = "С пустым баком далеко не уедешь.";
    return backToStand();
}

Reply chooseCar(PageContext &context)
{
    long long id = 0;
    // The range check comes first, so choose is called only with a parsed number that fits an int.
    // On failure the earlier choice stays.
    if (!wholeNumber(context.request.param("car"), 1, 1000, id)
        || !context.state.carRaid.choose(int(id)))
        context.state.carRaid.notice = "Такой тачки у вас нет.";
    return backToStand();
}

// "/automobile/car/N/" or "/automobile/car/N/refuel/": the car, nullptr when unknown.
CarRaidState::Car *carOf(PageContext &context)
{
    const std::string prefix = "/automobile/car/";
    // Relies on the route having matched the prefix, since substr throws on a path shorter than
    // that. "/automobile/car/3/refuel/" leaves "3/refuel/", whose part before the slash gives id
    // 3. A path with no slash after the number yields nullptr and so a 404.
    const std::string rest = context.request.path.substr(prefix.size());
    long long id = 0;
    const size_t slash = rest.find('/');
    if (slash == std::string::npos || !wholeNumber(rest.substr(0, slash), 1, 1000, id))
        return nullptr;
    return context.state.carRaid.car(int(id));
}

Reply carPage(PageContext &context)
{
    GameState &state = context.state;
    CarRaidState::Car *car = carOf(context);
    if (!car)
        return Reply::text("Not Found", 404);
    const std::string path = context.request.path;
    // "refuel/" is 7 characters long. The size test keeps the unsigned subtraction from wrapping
    // on a short path.
    if (path.size() > 7 && path.compare(path.size() - 7, 7, "refuel/") == 0) {
        // This handler serves GET as well, so opening the refuel address as a link takes no coins
        // and just leads back to the car.
        if (context.request.method == "POST")
            state.carRaid.refuel(*car, *context.player);
        return Reply::redirect("/automobile/car/" + std::to_string(car->id) + "/");
    }
    // The notice is shared with the taxi stand, so a pending message appears on whichever of the
    // two pages is drawn first. Here that is normally the outcome of refuel.
    return gamePage(context, car->name,
        html::render(CarTemplate,
            { { "name", car->name }, { "notice", notice(state.carRaid.notice) },
                { "fuel", std::to_string(car->fuel) }, { "tank", std::to_string(car->tank) },
                { "refuel",
                    street::button("sendForm('#refuel', this)",
                        "Заправка - " + std::to_string(state.carRaid.fuelPrice) + " монет") },
                { "id", std::to_string(car->id) },
                { "script", street::script(state.clock.speed()) } }));
}

} // namespace

std::string raidDayTaxi(const GameState &state)
{
    return state.carRaid.lasts(state.clock.now()) ? html::render(TaxiTemplate) : std::string();
}

std::string taxiStand(GameState &state)
{
    CarRaidState &raid = state.carRaid;
    const double now = state.clock.now();
    // Settling comes before both the day check and the drawing: a trip that outlasts the raid day
    // still earns its points, and the number shown below includes a trip that has just ended.
    raid.settle(now);
    if (!raid.lasts(now) || raid.cars.empty())
        return {};
    // The index is valid here because cars is not empty, choose stores only positions it has
    // found, and emptying the list resets current to 0.
    const CarRaidState::Car &car = raid.cars[raid.current];
    const std::string bonus = raid.bonusTaken
        ? "<div class=\"button disabled\">\n  <div class=\"c\">Бонус</div>\n</div>\n"
        : street::button("sendForm('#taxi-bonus', this)", "Бонус");
    // With a single car there is nothing to choose, so both this button and the hidden list it
    // opens are left out.
    const std::string other = raid.cars.size() < 2
        ? std::string()
        : street::button(
            "document.getElementById('cars-trip-choose').hidden = false;", "Выбрать другую тачку");
    return html::render(StandTemplate,
        { { "notice", notice(raid.notice) }, { "points", std::to_string(raid.points) },
            { "bonus", bonus }, { "id", std::to_string(car.id) }, { "name", car.name },
            { "fuel", std::to_string(car.fuel) }, { "tank", std::to_string(car.tank) },
            { "other", other }, { "trip", tripPart(raid, now) },
            { "choice", raid.cars.size() < 2 ? std::string() : carChoice(raid) },
            { "script", street::script(state.clock.speed()) } });
}

void registerCarRaid(Router &router)
{
    router.add(RouteKind::PlayerPage, "POST", "/arbat/taxi/bonus/", bonus);
    router.add(RouteKind::PlayerPage, "POST", "/arbat/taxi/trip/", trip);
    router.add(RouteKind::PlayerPage, "POST", "/arbat/taxi/car/", chooseCar);
    // The pattern covers both the car's page and its "refuel/" address; carPage tells them apart
    // by the end of the path.
    router.add(RouteKind::PlayerPage, "GET", "/automobile/car/*", carPage);
    router.add(RouteKind::PlayerPage, "POST", "/automobile/car/*", carPage);
}

} // namespace quor::practice
