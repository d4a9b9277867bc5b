#pragma once

namespace quor {

// What Моня's permission and the ticket of this pass are: the cooldown flag
// (MonyaAllowed: free meetings may be left; cleared when the game says none are left
// today, set again by AllowMonyaTimer) and whether the page of the ticket step shows a
// ticket (HasMonyaTicket, set anew on every pass).
struct MonyaState {
    bool MonyaAllowed = true;
    bool HasMonyaTicket = false;
};

} // namespace quor
