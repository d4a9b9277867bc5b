#pragma once

#include <optional>
#include <string>

namespace quor::practice {

struct Account;

// The player's health and wanted level come back with game time: health by `hpPerMinute`
// points a game minute up to the maximum, the wanted level down by one every
// `wantedDropSeconds` to the bar's bottom (-5). So the bot's waits for health and for a
// lower wanted level end by themselves. Only the player (the first account) recovers.
struct Recovery {
    double hpPerMinute = 20; // 0: no recovery
    double wantedDropSeconds = 1800; // 0: the wanted level stays

    // Brings the player up to `now`; called before every request is served.
    void catchUp(Account &player, double now);
    // Keys: hpregen, wanteddrop.
    std::optional<std::string> apply(const std::string &key, const std::string &value);
    std::string describe() const;

private:
    // Game time up to which each has been counted; unset until the first catch-up.
    std::optional<double> m_hpCounted;
    std::optional<double> m_wantedCounted;
};

} // namespace quor::practice
