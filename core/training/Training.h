#pragma once

#include "cycle/PassLadder.h"
#include "context/BotContext.h"

#include <QString>

#include <array>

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
