#pragma once

#include <optional>
#include <string>

namespace quor::practice {

struct Account;
class Cooldowns;

// The fast-food job and the injuries. A shift is the game's cooldown "work" with the
// alleys' work place "job"; its pay is owed until the shift has run out. An injury shows
// on the character page until it is treated at home for honey.
struct JobState {
    long long payPerHour = 60; // coins a shift hour earns
    long long owed = 0; // pay of the shift that runs
    int shifts = 0; // shifts taken
    long long honey = 0; // the player's honey
    bool injured = false;
    int treatments = 0;

    static constexpr long long treatmentHoney = 5;

    // Pays the shift that has run out.
    void settle(Account &player, const Cooldowns &cooldowns, double now);

    // Keys: jobpay, honey, injury (0/1).
    std::optional<std::string> apply(const std::string &key, const std::string &value);
    std::string describe() const;
};

} // namespace quor::practice
