#pragma once

#include "context/BotContext.h"
#include "cycle/PassLadder.h"

#include <QString>

#include <array>
#include <vector>

namespace quor {

// Ability training: when the money less the cheapest price of the abilities in use
// (`TrainMinPrice`, 0 at every start) reaches the reserve `GOLDForNotTrain`, opens the
// trainer, reads every price and trains each ability in use that the money then allows,
// once, in a fixed order. Two sites: step 13 of the pass (from the character page; the
// pass goes on on the trainer page) and after every fight (from the alleys, and back).
class Training {
public:
    // The seven abilities in the order they are trained.
    enum Ability { Health, Strength, Dexterity, Stamina, Cunning, Attentiveness, Charisma, Count };

    explicit Training(BotContext &ctx);

    void addTo(PassLadder &ladder);
    // What every start resets.
    void resetForRun() { TrainMinPrice = 0; }

    // Step 13: GoOn in every case unless the run ended.
    StepResult step();
    // After a fight, on the alley page with the money read: to the character page, the
    // trainer, and back to the alleys. GoOn unless the run ended.
    StepResult afterFight();

    // Trains on the loaded trainer page.
    StepResult TrainStats();
    // Reads the prices from the loaded trainer page and sets TrainMinPrice.
    void CheckPriceForTrain();

    // One price of the trainer's list: the ability and what its training costs (with the
    // money on hand added where the list says how much is missing).
    struct Price {
        int ability;
        int price;
    };
    struct PriceList {
        // In the list's order; an ability named by several items comes once for each.
        std::vector<Price> prices;
        // The list's end ("<H3") was reached.
        bool complete = false;
    };
    // The trainer page's list, from "I class=stat rel=\"health\"" on, cut into items that
    // each end with the "<" of the next "<LI" or of the list's "<H3"; an item's price is
    // after "class=tugriki>" up to the next "<" (thousands marks removed; 50 000 when
    // unreadable). Nothing when the page holds no list. `gold` is the money on hand.
    static PriceList ReadPrices(const QString &pageText, int gold);

    int TrainMinPrice = 0;
    std::array<int, Count> prices {}; // as last read

private:
    bool wanted() const;
    bool abilityOn(int ability) const;
    // The trainer from the character page, and the training there.
    StepResult openTrainerAndTrain();

    BotContext &m_ctx;
};

} // namespace quor
