#pragma once

#include "fights/FightParts.h"

namespace quor {

class AlleySearch;

// The black-list target before the normal search: by chance (BlackListProcent) the
// first entry of the merged black lists that is old enough is searched by name and, when
// the game offers the attack, read, judged and attacked like any alley opponent.
class BlackListStep {
public:
    BlackListStep(FightParts parts, AlleySearch &search);

    FightFlow run();

private:
    FightFlow searchByName(const QString &nick);

    FightParts m_parts;
    AlleySearch &m_search;
};

} // namespace quor
