#pragma once

#include "server/Account.h"
#include "server/Cooldowns.h"
#include "server/Faults.h"
#include "server/GameClock.h"
#include "server/RequestLog.h"
#include "server/Sessions.h"

#include <string>
#include <vector>

namespace quor::practice {

// The whole game world in memory. Not thread-safe by itself: the server holds one lock
// while a page reads or changes it.
struct GameState {
    // accounts[0] is "the player" that the scenario file and the control paths set up.
    std::vector<Account> accounts { Account {} };
    Sessions sessions;
    GameClock clock;
    Cooldowns cooldowns;
    Faults faults;
    RequestLog log;
    bool oldVersion = false; // the maker's page asks for a newer bot
    bool raidDay = false; // pages show "taxi.jpg"
    // Until the alleys have fights: entering them while no rest runs starts a rest of
    // this many game seconds, so the bot's passes go on (wait, next pass) forever. 0: off.
    long long restOnVisit = 0;

    Account &player() { return accounts.front(); }
    const Account *findAccount(const std::string &email) const;

    // Remembers the present state as the one reset() returns to: accounts, flags, faults
    // and speed (PracticeServer remembers the state it starts with); reset() also drops
    // sessions, cooldowns and the request log.
    void remember();
    void reset();

    // Sets one value by key ("level", "money", "fault", ... — see StateKeys.cpp); returns
    // an error text, empty on success. Used by the scenario file and the control paths.
    std::string apply(const std::string &key, const std::string &value);
    // Every settable value as "key=value" lines, then the active faults.
    std::string describe() const;

private:
    struct Snapshot {
        std::vector<Account> accounts;
        Faults faults;
        bool oldVersion = false;
        bool raidDay = false;
        long long restOnVisit = 0;
        double speed = 1.0;
    };
    Snapshot m_initial { accounts, faults, oldVersion, raidDay, restOnVisit, 1.0 };
};

} // namespace quor::practice
