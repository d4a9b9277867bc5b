#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quor::practice {

struct Opponent;

// The hunting club on the Arbat: the orders the player can still carry out and the
// wanted players, the victims, listed `perPage` to a page. A victim is a player of the
// street (the alleys' crowd, by nick): the list shows his level and clan from there, or
// the scenario's own when the street does not know him (the search by name then finds
// nobody). A victim who "hides" is listed without the attack. A won fight against a
// victim carries out an order and takes him off the list.
struct HuntClubState {
    struct Victim {
        std::string nick;
        int level = 5;
        std::string clan;
        bool hides = false;
    };

    int orders = 3;
    bool listShown = true; // the club shows the way to its list
    int perPage = 10;
    std::vector<Victim> victims;
    std::vector<int> huntFights; // fights against victims, the last ones kept

    const Victim *find(const std::string &nick) const;
    // A fight against `opponent` was fought: remembered as a hunt when he was a victim;
    // a win carries out an order.
    void fought(const std::string &opponent, int fight, bool won);
    bool isHunt(int fight) const;

    // Keys: huntorders, huntlist (0/1), huntperpage, victim ("Nick; level=9; clan=Совы;
    // hides"), victims=none.
    std::optional<std::string> apply(const std::string &key, const std::string &value);
    std::string describe() const;
};

} // namespace quor::practice
