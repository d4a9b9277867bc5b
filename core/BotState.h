#pragma once

#include "run/CarRaidCheck.h"
#include "reading/Character.h"

namespace quor {

// State that several subsystems share, owned by the Bot and handed to them by
// reference. Each activity keeps its own state itself; only what others read lives here.
struct BotState {
    // The character's values as last read (page reading).
    Character character;
    // The metro may be used on this pass: cleared by the refresh, set by the metro
    // equipment step.
    bool MetroAllowed = false;
    // The pass goes on from another page than the character page (the ability training
    // leaves the trainer page loaded): what the character owns cannot be read from the
    // page now. Cleared by the refresh.
    bool characterPageLeft = false;
    // Whether a car raid is due, and the raid (empty until the car raid fills them).
    CarRaidCheck carRaid;
};

} // namespace quor
