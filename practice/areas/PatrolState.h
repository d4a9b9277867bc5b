#pragma once

#include <optional>
#include <string>

namespace quor::practice {

class Cooldowns;

// The patrol: its countdown is the game's cooldown "patrol"; the whistle it costs, the
// health it needs, the districts of the player's side, and the street magician who
// points the next patrols to a caravan.
struct PatrolState {
    long long whistle = 10; // coins the patrol's whistle costs
    int minHealth = 20; // below this share of health (%) the game refuses a patrol
    unsigned districts = 0x3ffff; // bit d-1: district d belongs to the player's side
    int baseDistrict = 1; // where a patrol goes when the chosen district is not offered
    int caravans = 0; // the next this many patrols meet the magician
    long long caravanMoney = 1500; // what a robbed caravan yields
    bool caravanWaiting = false; // the magician pointed to a caravan not yet robbed
    int lastDistrict = 0; // of the last patrol sent out (0: none yet)
    int lastMinutes = 0;
    int patrols = 0; // patrols sent out
    long long robbed = 0; // coins taken from caravans

    static constexpr int districtCount = 18;
    bool offers(int district) const
    {
        return district >= 1 && district <= districtCount && (districts >> (district - 1)) & 1u;
    }

    // Keys: whistle, patrolminhp, districts (a comma list of numbers, or "all"),
    // basedistrict, caravan (the next N patrols meet the magician), caravanmoney,
    // patrolling (a patrol of N game seconds from now; 0 ends it).
    std::optional<std::string> apply(
        const std::string &key, const std::string &value, Cooldowns &cooldowns, double now);
    std::string describe() const;
};

} // namespace quor::practice
