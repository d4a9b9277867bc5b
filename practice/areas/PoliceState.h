#pragma once

#include <optional>
#include <string>

namespace quor::practice {

class Cooldowns;
struct Account;

// The police: the jail (the game's cooldown "jail"), its length after an arrest, the
// fine that clears the wanted level, and the connections that keep the police away.
struct PoliceState {
    long long jailSeconds = 900; // an arrest's length in game seconds
    bool connections = false; // the police page shows "Связи налажены до …"

    // The fine (the bot's bribe): level × 50 coins.
    static long long fine(const Account &player);
    // The wanted level a paid fine leaves: just below zero, the start of "clean".
    static constexpr int wantedAfterFine = -1;
    // A fight fought at this wanted level ends in an arrest.
    static constexpr int arrestLevel = 5;

    // Keys: jailtime, connections, jail (an arrest of N game seconds from now; 0 frees).
    std::optional<std::string> apply(
        const std::string &key, const std::string &value, Cooldowns &cooldowns, double now);
    std::string describe() const;
};

} // namespace quor::practice
