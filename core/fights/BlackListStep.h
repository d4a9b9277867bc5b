#pragma once

#include "context/BotContext.h"
#include "fights/FightFlow.h"

namespace quor {

class TargetLists;
struct FightHandovers;

class AlleySearch;

// The black-list target before the normal search: by chance (BlackListProcent) the
// first entry of the merged black lists that is old enough is searched by name and, when
// the game offers the attack, read, judged and attacked like any alley opponent.
class BlackListStep {
public:
    BlackListStep(BotContext &ctx, TargetLists &lists, AlleySearch &search);

    FightFlow run();

private:
    FightFlow searchByName(const QString &nick);

    BotContext &m_ctx;
    TargetLists &m_lists;
    AlleySearch &m_search;
};

} // namespace quor
