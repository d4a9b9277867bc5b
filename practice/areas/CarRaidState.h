#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quor::practice {

struct Account;

// Raid days: while one lasts every page shows the taxi, and the character's cars go on
// trips from the Arbat's taxi stand. A trip takes fuel and game time and earns points
// when it ends; the day's bonus adds points once. The car's page sells fuel.
struct CarRaidState {
    struct Car {
        int id = 0;
        std::string name;
        long long tank = 40;
        long long fuel = 40;
    };
    enum class Trip { Started, Running, EmptyTank, NoDay };

    bool day = false; // a raid day: pages show "taxi.jpg"
    double dayEnds = 0; // game time the day ends; 0: until switched off
    long long points = 0;
    long long bonusPoints = 5; // what the day's bonus gives
    bool bonusTaken = false;
    long long tripPoints = 10; // what a trip earns at its end
    long long tripSeconds = 3600; // game seconds
    long long tripFuel = 10;
    long long fuelPrice = 100; // coins for a full tank
    std::vector<Car> cars { Car { 1, "Копейка" } };
    size_t current = 0; // the car the stand sends
    double tripEnds = 0; // game time the running trip ends; 0: none
    std::string notice; // what the next page of the stand or the car says, once
    int trips = 0;
    int refuels = 0;

    bool lasts(double now) const { return day && (dayEnds == 0 || now < dayEnds); }
    // The trip that has ended earns its points.
    void settle(double now);
    // Game seconds the running trip has left (rounded up); 0: none runs.
    long long tripLeft(double now) const;
    Trip startTrip(double now);
    bool takeBonus(double now);
    bool choose(int id);
    // A car by its id; nullptr when the character has none such.
    Car *car(int id);
    // Fills the car's tank for fuelPrice coins; the notice says how it went.
    void refuel(Car &car, Account &player);

    // Keys: raidday (0/1), raid.ends, raid.points, raid.bonus, raid.trippoints, raid.trip,
    // raid.tripfuel, raid.fuelprice, raid.running, raid.car ("name; tank=N; fuel=N"),
    // raid.cars=none.
    std::optional<std::string> apply(const std::string &key, const std::string &value, double now);
    std::string describe(double now) const;
};

} // namespace quor::practice
