#pragma once

#include <array>
#include <string>

namespace quor::practice {

// The seven characteristics in the order the character page lists them.
enum Characteristic {
    Health,
    Strength,
    Dexterity,
    Stamina,
    Cunning,
    Attentiveness,
    Charisma,
    CharacteristicCount
};

// Russian names as the character page shows them, and the keys used by the scenario file
// and the control interface, both in the order of Characteristic.
const std::array<const char *, CharacteristicCount> &characteristicNames();
const std::array<const char *, CharacteristicCount> &characteristicKeys();

// One game account: log-in credentials and the character's values.
struct Account {
    std::string email = "player@quor.test";
    std::string password = "practice";
    std::string nick = "Практик";
    int level = 5;
    long long money = 12345;
    long long ore = 321;
    int hp = 850;
    int maxHp = 1000;
    int wanted = 2; // -5 … 5
    std::array<int, CharacteristicCount> stats { 12, 15, 11, 13, 9, 8, 7 };
};

} // namespace quor::practice
