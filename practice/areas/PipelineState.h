#pragma once

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace quor::practice {

struct Account;
class Cooldowns;

// One fight at the pipeline as its result page shows it.
struct BribeFight {
    int id = 0;
    std::string playerNick;
    int playerLevel = 0;
    std::string bribeTaker;
    int bribeLevel = 0;
    int valve = 0; // the valve fought for
    bool won = false;
    long long money = 0; // the bribe taken back (wins only)
};

// The oil pipeline on Tverskaya street: 16 valves, each held by a bribe-taker. A won
// fight passes the next valve; after every fight the pipeline rests (the game's
// cooldown "neft"), and meanwhile it offers to attack at once for honey. It is open
// from level 10.
//
// Who wins: the scripted outcomes first ("neftresults", W or L each), then the greater
// sum of the seven characteristics (a tie goes to the player). The bribe-taker of valve
// n has `bribeStats` + (n − 1) × `bribeGrowth` in each characteristic. A win brings
// 100 × n coins and costs 15 % of the maximum health, a defeat 40 % (never below 1).
struct PipelineState {
    static constexpr int Valves = 16;
    static constexpr int MinLevel = 10;
    static constexpr long long HurryHoney = 5;
    static constexpr size_t FightsKept = 100;

    int passed = 0; // valves passed, 0 … 16
    long long restSeconds = 600; // the rest after every fight, in game seconds
    int bribeStats = 10;
    int bribeGrowth = 2;
    std::deque<bool> results; // the next fights' outcomes, won or lost
    std::map<int, BribeFight> fights; // by fight number, the last FightsKept
    int nextFight = 9001;
    int fought = 0; // fights fought at the pipeline

    // The bribe-taker of the valve after the passed ones.
    std::array<int, 7> bribeTakerStats() const;
    static std::string bribeTakerName(int valve);
    // The fight for the next valve, with everything it changes; the rest starts.
    const BribeFight &fight(Account &player, Cooldowns &cooldowns, double now);

    // Keys: valves (0 … 16), neftrest (game seconds), neftresults (a string of W and L;
    // "-" for none), bribestats, bribegrowth. nullopt for a key of another area, else an
    // error text (empty on success).
    std::optional<std::string> apply(const std::string &key, const std::string &value);
    std::string describe() const;
};

} // namespace quor::practice
