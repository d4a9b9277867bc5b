#pragma once

#include <array>
#include <optional>
#include <string>

namespace quor::practice {

class Cooldowns;
struct Account;

// What keeps the player fit and what the surplus buys: the healing drinks and the pet
// food the player owns (bought at the kiosk for money, at the pet shop for ore), the pets
// with their health and the three skills, and the prices of the pets' and the trainer's
// trainings, which grow with every level. The pets' rest after a training and their coma
// are the game's cooldowns "petrest" and "petcoma".
struct CareState {
    enum Drink { Mixture, Syrup };
    enum Food { Food50, Food100 };
    enum Skill { Targeting, Devotion, Solidity, SkillCount };

    std::array<int, 2> drinks { 0, 0 }; // owned: mixtures, syrups
    std::array<int, 2> foods { 0, 0 }; // owned: +50%, +100%
    int pets = 1; // 0 … 3; the first is the one whose health the character page shows
    int petHp = 60;
    int petMaxHp = 100;
    std::array<std::array<int, SkillCount>, 3> skills {}; // levels, by pet
    long long petRestSeconds = 600; // the rest after a pet's training, in game seconds

    // The goods: a drink's price in coins, a food's in ore; the foods' inventory numbers.
    static constexpr std::array<long long, 2> drinkPrice { 100, 50 };
    static constexpr std::array<long long, 2> foodPrice { 5, 10 };
    static constexpr std::array<int, 2> foodId { 7001, 7002 };

    // A pet's skill training: 500 coins, 250 more with each level.
    static long long skillPrice(int level) { return 500 + 250LL * level; }
    // A characteristic's training at the trainer: 100 coins, 25 more with each point.
    static long long trainerPrice(int value) { return 100 + 25LL * value; }

    // The mixture heals fully, the syrup a third of the maximum.
    static void drink(Account &player, Drink drink);
    void feed(Food food);

    // Keys: mixtures, syrups, food50, food100, pets, pethp, petmaxhp, petresttime,
    // petrest (the pets rest N game seconds from now), petcoma (in a coma for N).
    std::optional<std::string> apply(
        const std::string &key, const std::string &value, Cooldowns &cooldowns, double now);
    std::string describe() const;
};

} // namespace quor::practice
