#pragma once

#include "thimbles/MonyaTicket.h"
#include "thimbles/ThimbleGames.h"
#include "context/BotContext.h"
#include "thimbles/MonyaState.h"

namespace quor {

class PassLadder;
class Timers;

// The thimble man Моня in the metro: three steps of the pass — a pass that starts on his
// page resumes the nine-thimble game (slot 3), the ticket for a star or a tooth when the
// free meetings are used up (slot 17), and the visit with the two- or nine-thimble game
// when the level, the meetings or a ticket, and the money allow (slot 18).
//
// MonyaAllowed lives for the program's run: the game's "no meetings left today" clears
// it, and AllowMonyaTimer (every four hours from the program's start, never stopped)
// sets it again, whether or not the bot runs.
class Thimbles {
public:
    static const QString AllowMonyaTimer;
    static constexpr int AllowMonyaInterval = 4 * 3600 * 1000;
    static constexpr int MonyaLevel = 5;

    explicit Thimbles(BotContext &ctx);

    void addTo(PassLadder &ladder);

    // Slot 3: the character page is Моня's page → "Моня." and the nine-thimble game.
    StepResult resume();
    // Slot 17: the ticket.
    StepResult ticket() { return m_ticket.step(); }
    // Slot 18: the visit and the game.
    StepResult visit();

    MonyaState &monya() { return m_monya; }
    ThimbleGames &games() { return m_games; }

private:
    bool mayGo() const;

    BotContext &m_ctx;
    MonyaState m_monya;
    MonyaTicket m_ticket;
    ThimbleGames m_games;
};

} // namespace quor
