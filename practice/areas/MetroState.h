#pragma once

#include <optional>
#include <random>
#include <string>

namespace quor::practice {

class Cooldowns;
struct Account;

// The metro of the player: the gear from the shop, the descent (its searches for ore or
// for a rat), and the switches of the scenario. A search runs on the game's cooldown
// "work" (with the alleys' work "metro", so the alleys answer "busy"); what it finds is
// drawn when it starts and shown when it ends.
struct MetroState {
    enum class Phase {
        Hall, // not in the tunnels: the plain title "Метро"
        Searching, // an ore search runs
        RatSearching, // a rat hunt runs
        Tunnel, // between searches: the search title run out, a new search may start
        Broken, // everything broke during the search
    };
    enum class Find { Chance, Rat, Nothing, Break };

    // The scenario's switches.
    long long searchSeconds = 300; // an ore search, in game seconds
    long long ratSearchSeconds = 120; // a rat hunt
    int searchesPerDescent = 3; // then the player climbs back to the hall
    int chanceLow = 1, chanceHigh = 100; // the ore chance shown
    int ratPercent = 10; // a rat instead of a chance after an ore search
    int ratLow = 1, ratHigh = 10; // the rats' levels
    int ratFoundPercent = 70; // a rat hunt finds a rat
    int breakPercent = 0; // everything breaks halfway through an ore search
    int oreLow = 1, oreHigh = 3; // what a successful dig finds

    // The player's gear.
    bool pick = false;
    bool counter = false;
    bool helmet = false;

    // The descent.
    Phase phase = Phase::Hall;
    Find find = Find::Chance; // what the running (or last) search finds
    int chance = 0;
    int ratLevel = 0; // 0: no rat met
    int searchesLeft = 0;
    long long searchLength = 0; // of the running search, in game seconds
    std::string notice; // the last dig's or fight's line, shown once

    std::mt19937 random { 20261215 };
    int draw(int low, int high);

    // Starts an ore search (rat = false) or a rat hunt at game time now; draws its find.
    void startSearch(bool rat, Cooldowns &cooldowns, double now);
    // Game seconds before its end at which a breaking search breaks (halfway).
    long long breakLeft() const { return searchLength / 2; }
    // The running search's phase as game time has gone on: over when its time has run
    // out (or `finish`: the page's script says so), broken halfway when it breaks.
    void catchUp(Cooldowns &cooldowns, double now, bool finish = false);
    // A dig at the shown chance: the ore found, 0 when nothing.
    long long dig(Account &player);

    // Keys metro.search, metro.ratsearch, metro.searches, metro.chance (N or LOW-HIGH),
    // metro.rat (percent), metro.ratlevel (N or LOW-HIGH), metro.ratfound, metro.break,
    // metro.ore (N or LOW-HIGH), metro.pick, metro.counter, metro.helmet (0/1);
    // nullopt for a key of another area, else an error text (empty on success).
    std::optional<std::string> apply(const std::string &key, const std::string &value);
    std::string describe() const;
};

} // namespace quor::practice
