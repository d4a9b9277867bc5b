#pragma once

#include "areas/AlleyState.h"
#include "areas/BankState.h"
#include "areas/CarRaidState.h"
#include "areas/CareState.h"
#include "areas/HuntClubState.h"
#include "areas/JobState.h"
#include "areas/MetroState.h"
#include "areas/PatrolState.h"
#include "areas/PipelineState.h"
#include "areas/PoliceState.h"
#include "areas/QuestState.h"
#include "areas/Recovery.h"
#include "areas/ThimbleState.h"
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
    // Entering the alleys while no rest runs starts a rest of this many game seconds
    // (a demo of the bot's waits without fights). 0: off.
    long long restOnVisit = 0;
    // The areas' own state.
    AlleyState alley;
    PoliceState police;
    Recovery recovery;
    CareState care;
    MetroState metro;
    ThimbleState thimbles;
    PatrolState patrol;
    JobState job;
    BankState bank;
    CarRaidState carRaid;
    HuntClubState huntClub;
    PipelineState pipeline;
    QuestState quests;

    Account &player() { return accounts.front(); }
    const Account *findAccount(const std::string &email) const;
    // What game time has done since the last request (health, wanted level); the router
    // calls it before serving each request.
    void catchUp() { recovery.catchUp(player(), clock.now()); }

    // Remembers the present state as the one reset() returns to: accounts, flags, faults,
    // the areas' state and speed (PracticeServer remembers the state it starts with);
    // reset() also drops sessions, cooldowns and the request log.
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
        long long restOnVisit = 0;
        AlleyState alley;
        PoliceState police;
        Recovery recovery;
        double speed = 1.0;
        CareState care;
        MetroState metro;
        ThimbleState thimbles;
        PatrolState patrol;
        JobState job;
        BankState bank;
        CarRaidState carRaid;
        HuntClubState huntClub;
        PipelineState pipeline;
        QuestState quests;
    };
    Snapshot m_initial { accounts, faults, oldVersion, restOnVisit, alley, police, recovery, 1.0,
        care, metro, thimbles, patrol, job, bank, carRaid, huntClub, pipeline, quests };
};

} // namespace quor::practice
