#pragma once

#include "context/BotContext.h"
#include "thimbles/MonyaState.h"

#include <QStringView>

namespace quor {

// The money one game takes, as the bot counts it, and whether it may be played: only
// while the money less the game's amount keeps the reserve (MinGoldForPlayThimbles) and
// the money covers the amount.
struct ThimbleGame {
    int amount;

    static const ThimbleGame Two; // 500
    static const ThimbleGame Nine; // 1500

    // money − amount ≥ reserve (in 64 bits: no overflow at the ends of int).
    bool keepsReserve(int money, int reserve) const;
    // keepsReserve and money ≥ amount.
    bool affordable(int money, int reserve) const;
};

// The two games at Моня's: the nine-thimble game with several guesses (also resumed
// when a pass starts on his page) and the two-thimble game with one guess. Each plays
// again while its option is on and the money allows, counts the ore won into the
// statistics (ThimblesOre) and leaves; the result is the next pass, or the end of the
// run when Stop was pressed.
class ThimbleGames {
public:
    explicit ThimbleGames(BotContext &ctx);

    StepResult PlayNineThimbles();
    StepResult PlayTwoThimbles();

    // The ore guessed: after the second '>' from "<BR>Угадано:" (its own '>' the first),
    // up to the next '<', as a whole number; 0 when unreadable or absent.
    static int OreGuessed(QStringView pageText);

private:
    // One game's guesses; false when Stop was pressed.
    bool guessNine();
    void countOre();
    StepResult leave();

    BotContext &m_ctx;
};

} // namespace quor
