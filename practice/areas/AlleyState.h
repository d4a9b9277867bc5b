#pragma once

#include "areas/Crowd.h"

#include <map>
#include <optional>
#include <string>

namespace quor::practice {

class Cooldowns;

// The opponent a player was last offered and the search that found him ("search again"
// repeats it).
struct Offer {
    int opponent = 0; // 0: none offered
    SearchKind kind = SearchKind::Equal;
    int minLevel = 1;
    int maxLevel = 99;
    bool searched = false; // a search ran, so "search again" can repeat it
};

// One fight as its result page shows it.
struct FightRecord {
    int id = 0;
    std::string playerNick;
    int playerLevel = 0;
    std::string opponentNick;
    int opponentId = 0;
    int opponentLevel = 0;
    bool won = false;
    long long money = 0; // what the winner takes
    long long experience = 0; // what the winner gains
    long long ore = 0; // what the player finds (wins only)
};

// The alleys' state: the street's players, the offers, the fights fought, and the
// switches of the scenario. The rest after a fight and the work that keeps a player
// busy are the game's cooldowns "rest" and "work".
struct AlleyState {
    Crowd crowd;
    long long restSeconds = 300; // the rest after every fight, in game seconds
    bool major = false; // the search by level range is offered ("major" status)
    bool patrolOffered = true; // the alleys offer a patrol (">10 минут</OPTION>")
    int captchas = 0; // the next this many attacks meet the patrol's captcha
    std::string work = "metro"; // where the player works while "work" runs: metro, job
    std::map<size_t, Offer> offers; // by account
    std::map<int, FightRecord> fights; // by fight number, the last `fightsKept`
    int nextFight = 4711;

    static constexpr size_t fightsKept = 100;

    // The keys of this area (opponent, opponents, rest, major, patrol, captcha, work);
    // nullopt for a key of another area, else an error text (empty on success).
    std::optional<std::string> apply(
        const std::string &key, const std::string &value, Cooldowns &cooldowns, double now);
    std::string describe() const;

    const FightRecord &record(FightRecord fight);
};

} // namespace quor::practice
