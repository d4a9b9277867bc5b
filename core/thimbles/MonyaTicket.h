#pragma once

#include "context/BotContext.h"
#include "thimbles/MonyaState.h"

namespace quor {

// The ticket to Моня: when the free meetings are used up (MonyaAllowed clear) and the
// character has no ticket, one is bought in the shop for a star and/or for a white
// tooth, each only when its option is on and the character holds more than none and at
// least the option's minimum. A purchase ends the pass.
class MonyaTicket {
public:
    MonyaTicket(BotContext &ctx, MonyaState &monya);

    StepResult step();

    // The purchase rules on the values read (stars or teeth on hand, its option and
    // minimum).
    static bool mayBuy(bool option, int onHand, int minimum);

private:
    // Over the square and the Arbat to the shop; false when Stop was pressed.
    bool goToShop();

    BotContext &m_ctx;
    MonyaState &m_monya;
};

} // namespace quor
