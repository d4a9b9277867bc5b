#pragma once

#include "context/BotContext.h"
#include "fights/FightFlow.h"

#include <optional>

namespace quor {

class TargetLists;
struct FightHandovers;

class FightWaits;

// The gate in front of every street fight, on the alley page, in its order: a patrol
// running, the rest period after the last fight, too little health, too high a wanted
// level (the police: connections, a bribe, the wait). It either opens (the fight flow
// follows) or ends the pass with a patrol, the metro, a wait or the end of the run.
class FightGate {
public:
    FightGate(BotContext &ctx, FightHandovers &handovers, FightWaits &waits);

    // Clicks "alley"; the alley checks follow (the caller runs them).
    bool EnterAlleys();
    // nullopt: the gate is open, the fight flow follows. Otherwise how the pass ended.
    std::optional<StepResult> AlleyChecks();

    // Set when the police page showed arranged connections; the police step is then
    // skipped for the rest of the program's run.
    bool PoliceConnections() const { return m_policeConnections; }

private:
    std::optional<StepResult> restPeriod();
    std::optional<StepResult> health();
    std::optional<StepResult> police();
    // The patrol or metro fallback of the health and police steps; nullopt when neither
    // applies.
    std::optional<StepResult> fallback();
    bool clickAndGoOn(const QString &link);

    BotContext &m_ctx;
    FightHandovers &m_handovers;
    FightWaits &m_waits;
    bool m_policeConnections = false;
};

} // namespace quor
