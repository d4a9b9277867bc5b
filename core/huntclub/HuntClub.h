#pragma once

#include "cycle/PassLadder.h"
#include "context/BotContext.h"
#include "huntclub/VictimMemory.h"

#include <optional>

namespace quor {

class AlleySearch;
class ControlValues;
class FightOutcome;
class TargetLists;
struct OpponentProfile;
struct ServerAddresses;
struct Victim;

// The hunting club before the black-list target: the club's list of victims on the
// Arbat, each suitable one looked up by name in the hidden second browser (so the list
// stays open in the main one), read, judged with the club's level bounds and attacked
// there; the fight's page is then opened in the main browser for the fight outcome.
// Victims that did not fit are remembered (VictimMemory). The club is left alone until
// the next Start once it shows no orders or no list.
class HuntClub {
public:
    // What the club takes from the fights, and the game's address.
    struct Parts {
        TargetLists &lists;
        AlleySearch &search;
        FightOutcome &outcome;
        ControlValues &controls;
        const ServerAddresses &servers;
    };

    HuntClub(BotContext &ctx, Parts parts);

    // The fights' hand-over: GoOn when nobody was attacked (the black-list step follows),
    // else how the fight outcome ended, or EndOfRun.
    StepResult HuntClubStep();
    // Every Start: the club may have orders again.
    void resetForRun() { m_ordersLeft = true; }

    bool HuntClubOrdersLeft() const { return m_ordersLeft; }
    VictimMemory &memory() { return m_memory; }

private:
    // One victim block: nothing when the visit goes on with the next block.
    std::optional<StepResult> visit(const QString &block);
    std::optional<StepResult> attack(const OpponentProfile &victim);
    bool skipped(const Victim &victim) const;
    // The second browser on the game's site, with the search by name on its page.
    void prepareSecondBrowser();
    StepResult leave();
    const QString &secondPage() const;

    BotContext &m_ctx;
    TargetLists &m_lists;
    AlleySearch &m_search;
    FightOutcome &m_outcome;
    const ServerAddresses &m_servers;
    VictimMemory m_memory;
    bool m_ordersLeft = true;
};

} // namespace quor
