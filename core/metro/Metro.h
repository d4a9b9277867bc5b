#pragma once

#include "metro/MetroEquipment.h"
#include "context/BotContext.h"
#include "metro/OreSearch.h"
#include "metro/RatHunt.h"

namespace quor {

class FightWaits;

class PassLadder;

// The metro: ore searches and digs, the rat hunt, the equipment from the shop, and the
// chance roll after a fight. Two steps of the pass: a metro page at the start of a pass
// (slot 4: the search in progress is waited for) and the equipment (slot 8, which also
// allows the metro for the pass). The fights, the metro-only run and others go in
// through GoToMetro and WaitOreSearchEnd.
class Metro {
public:
    // `waits`: the fights' random extra pause, also taken after metro work.
    Metro(BotContext &ctx, FightWaits &waits);

    void addTo(PassLadder &ladder);

    // Slot 4: the character page is a metro page → WaitOreSearchEnd.
    StepResult metroPage();
    StepResult BuyMetroEquipment() { return m_equipment.BuyMetroEquipment(); }
    StepResult GoToMetro() { return m_search.GoToMetro(); }
    StepResult WaitOreSearchEnd() { return m_search.WaitOreSearchEnd(); }
    // Draws 1 ... 100; hits at most (GoToMineProcent + 1) × 10.
    bool MetroChanceRoll();

private:
    BotContext &m_ctx;
    MetroEquipment m_equipment;
    RatHunt m_rats;
    OreSearch m_search;
};

} // namespace quor
