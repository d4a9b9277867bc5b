#pragma once

namespace quor {

// What Моня's permission and the ticket of this pass are: the cooldown flag
// (MonyaAllowed: free meetings may be left; cleared when the game says none are left
// today, set again by AllowMonyaTimer) and whether the page of the ticket step shows a
// ticket (HasMonyaTicket, set anew on every pass). MonyaAway: his table did not open
// after the start link (he is not in the metro, or the metro page shows something else):
// no visit until AllowMonyaTimer's next tick, so the passes do not end at his corner.
struct MonyaState {
    bool MonyaAllowed = true;
    bool HasMonyaTicket = false;
    bool MonyaAway = false;
};

} // namespace quor
