/*
 * Holds the rules of raid days apart from any page: whether a day lasts, which car goes, what a
 * trip costs and earns. Time comes in as `now`, and a trip is an end time that settle turns into
 * points. startTrip settles before it looks at the trip, and a caller that shows points must
 * settle first. apply sets the state from text keys, while describe reports it without changing
 * it.
 */
#include "areas/CarRaidState.h"

#include "server/Account.h"
#include "server/KeyValues.h"

#include <cmath>
#include <iterator>

namespace quor::practice {

namespace {

constexpr long long Big = 1'000'000'000;

std::string trimmed(const std::string &text)
{
    // Strips spaces only, not tabs; a text of nothing but spaces becomes empty.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "name; tank=N; fuel=N" (the tank full when no fuel is given).
std::optional<CarRaidState::Car> parseCar(const std::string &value, int id)
{
    CarRaidState::Car car { id, {} };
    bool fuelGiven = false;
    size_t start = 0;
    // The last part sets start to size + 1, which ends the loop. With <= an empty value still gets
    // one pass and is refused below for its empty name, and a trailing ";" gives an empty part,
    // refused for lacking "=".
    for (bool first = true; start <= value.size(); first = false) {
        size_t end = value.find(';', start);
        if (end == std::string::npos)
            end = value.size();
        const std::string part = trimmed(value.substr(start, end - start));
        start = end + 1;
        if (first) {
            car.name = part;
            continue;
        }
        const size_t equals = part.find('=');
        long long n = 0;
        // The npos test must come first: npos + 1 wraps to 0, and the whole part would be parsed
        // as the number.
        if (equals == std::string::npos || !wholeNumber(part.substr(equals + 1), 0, Big, n))
            return std::nullopt;
        const std::string name = part.substr(0, equals);
        if (name == "tank")
            car.tank = n;
        else if (name == "fuel") {
            car.fuel = n;
            fuelGiven = true;
        } else
            return std::nullopt;
    }
    if (car.name.empty() || car.tank < 1)
        return std::nullopt;
    // Done after the loop, so tank and fuel may come in either order. "tank=60" alone gives 60
    // fuel instead of the default 40, and "fuel=90" with that tank is cut to 60.
    if (!fuelGiven || car.fuel > car.tank)
        car.fuel = car.tank;
    return car;
}

} // namespace

void CarRaidState::settle(double now)
{
    if (tripEnds != 0 && now >= tripEnds) {
        // Uses the tripPoints of this moment, so a change made during the trip counts. Clearing
        // tripEnds keeps the trip from being paid twice.
        points += tripPoints;
        tripEnds = 0;
    }
}

long long CarRaidState::tripLeft(double now) const
{
    return tripEnds != 0 && now < tripEnds ? static_cast<long long>(std::ceil(tripEnds - now)) : 0;
}

CarRaidState::Trip CarRaidState::startTrip(double now)
{
    // Without this, a trip that is over would still have tripEnds set and be answered with
    // Running.
    settle(now);
    if (!lasts(now) || cars.empty())
        return Trip::NoDay;
    if (tripEnds != 0)
        return Trip::Running;
    Car &car = cars[current];
    // Fuel is paid at the start: with 40 in the tank and 10 a trip, four trips go and the fifth
    // gets EmptyTank.
    if (car.fuel < tripFuel)
        return Trip::EmptyTank;
    car.fuel -= tripFuel;
    tripEnds = now + static_cast<double>(tripSeconds);
    ++trips;
    return Trip::Started;
}

bool CarRaidState::takeBonus(double now)
{
    if (!lasts(now) || bonusTaken)
        return false;
    bonusTaken = true;
    points += bonusPoints;
    return true;
}

// The pointer leads into the vector, so do not keep it across adding or clearing cars.
CarRaidState::Car *CarRaidState::car(int id)
{
    for (Car &car : cars) {
        if (car.id == id)
            return &car;
    }
    return nullptr;
}

bool CarRaidState::choose(int id)
{
    for (size_t i = 0; i < cars.size(); ++i) {
        if (cars[i].id == id) {
            // Stores the position, not the id, as startTrip and the stand index cars directly.
            current = i;
            return true;
        }
    }
    return false;
}

void CarRaidState::refuel(Car &car, Account &player)
{
    // Checked before the money because the price is the same however little is missing.
    if (car.fuel >= car.tank) {
        notice = "Бак и так полон.";
        return;
    }
    if (player.money < fuelPrice) {
        notice = "Не хватает монет на бензин.";
        return;
    }
    player.money -= fuelPrice;
    car.fuel = car.tank;
    ++refuels;
    notice = "Бак заполнен до верха!";
}

std::optional<std::string> CarRaidState::apply(
    const std::string &key, const std::string &value, double now)
{
    if (key == "raidday") {
        const std::optional<bool> on = onOff(value);
        if (!on)
            return key + " must be 0 or 1";
        // Only switching from off to on renews the bonus; repeating raidday=1 does not.
        if (*on && !day)
            bonusTaken = false; // a new day's bonus
        day = *on;
        return std::string();
    }
    if (key == "raid.car") {
        // Counting on from the last car keeps ids unique, as cars are only appended.
        const std::optional<Car> car = parseCar(value, cars.empty() ? 1 : cars.back().id + 1);
        if (!car)
            return key + " must be \"name; tank=N; fuel=N\" with a tank of 1 or more";
        cars.push_back(*car);
        return std::string();
    }
    if (key == "raid.cars") {
        if (value != "none")
            return key + " must be none";
        cars.clear();
        current = 0;
        return std::string();
    }
    // Runs parallel to names below, so both must change together. The null entries are the two end
    // times, which are computed from `now`: raid.running=600 at 1000 gives 1600.
    long long *fields[] = { nullptr, &points, &bonusPoints, &tripPoints, &tripSeconds, &tripFuel,
        &fuelPrice, nullptr };
    const char *names[] = { "raid.ends", "raid.points", "raid.bonus", "raid.trippoints",
        "raid.trip", "raid.tripfuel", "raid.fuelprice", "raid.running" };
    for (size_t i = 0; i < std::size(names); ++i) {
        if (key != names[i])
            continue;
        long long n = 0;
        if (!wholeNumber(value, 0, Big, n))
            return key + " must be a whole number from 0 to 1000000000";
        if (key == "raid.ends")
            dayEnds = n == 0 ? 0 : now + static_cast<double>(n);
        else if (key == "raid.running")
            tripEnds = n == 0 ? 0 : now + static_cast<double>(n);
        else
            *fields[i] = n;
        return std::string();
    }
    return std::nullopt;
}

std::string CarRaidState::describe(double now) const
{
    // Adds a finished trip's points to the report without settling: 5 points and a trip worth 10
    // read as 15.
    const bool ended = tripEnds != 0 && now >= tripEnds;
    std::string text = std::string("raidday=") + (lasts(now) ? "1" : "0") + "\n";
    text += "raid.points=" + std::to_string(points + (ended ? tripPoints : 0)) + "\n";
    text += "raid.trips=" + std::to_string(trips) + "\n";
    text += "raid.refuels=" + std::to_string(refuels) + "\n";
    text += std::string("raid.bonustaken=") + (bonusTaken ? "1" : "0") + "\n";
    text += "raid.running=" + std::to_string(tripLeft(now)) + "\n";
    if (!cars.empty()) {
        const Car &car = cars[current];
        text += "raid.car=" + std::to_string(car.id) + "\n";
        text += "raid.fuel=" + std::to_string(car.fuel) + "\n";
    }
    return text;
}

} // namespace quor::practice
