#pragma once

#include "server/Account.h"

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quor::practice {

// Who wins when the player attacks this opponent.
enum class FightResult { ByStrength, PlayerWins, PlayerLoses };

// A player of the street that the alley search can offer.
struct Opponent {
    int id = 0;
    std::string nick;
    std::string clan; // empty: in no clan
    bool resident = false; // the side icon: resident or arrived
    int level = 5;
    std::array<int, CharacteristicCount> stats { 10, 10, 10, 10, 10, 10, 10 };
    long long loot = -1; // coins the player takes on a win; -1: by level
    long long ore = 0; // ore the player finds on a win
    long long loss = -1; // coins the player loses on a defeat; -1: by level
    FightResult result = FightResult::ByStrength;

    long long lootOrDefault() const { return loot >= 0 ? loot : level * 120LL + 34; }
    long long lossOrDefault() const { return loss >= 0 ? loss : level * 30LL; }
};

// The search kinds of the alleys, in the order of the select "type", and the level range.
enum class SearchKind { Equal, Weaker, Stronger, LevelRange, Name };

// The street's players: the scenario's opponents first, in their order, then ones made up
// as searches need them (kept, so a search by name finds them again).
class Crowd {
public:
    // "Nick; level=9; clan=Братва; stats=1,2,3,4,5,6,7; loot=1500; ore=1; loss=100;
    // result=win|lose|auto; side=resident|arrived" — only the nick is needed. Returns an
    // error text, empty on success.
    std::string addFromText(const std::string &text);
    void clear();

    // The next opponent for a search of `kind` by a player of `level`: the first scenario
    // opponent after the last one offered that fits the kind, else a new one.
    const Opponent &next(SearchKind kind, int level, int minLevel, int maxLevel);
    const Opponent *find(int id) const;
    const Opponent *findByNick(const std::string &nick) const;

    size_t listed() const { return m_listed.size(); }
    std::string describe() const; // one "opponent=..." line per scenario opponent

    static constexpr size_t madeUpCapacity = 500;

private:
    static bool fits(const Opponent &o, SearchKind kind, int level, int minLevel, int maxLevel);
    const Opponent &makeUp(SearchKind kind, int level, int minLevel, int maxLevel);

    std::vector<Opponent> m_listed; // the scenario's, in its order
    std::vector<Opponent> m_madeUp; // oldest first
    size_t m_cursor = 0; // the scenario opponent after the last one offered
    std::mt19937 m_random { 20261214 };
    int m_nextId = 1001;
};

} // namespace quor::practice
