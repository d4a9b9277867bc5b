#pragma once

#include <QString>

#include <vector>

namespace quor {

// Every wait of the bot that polls a game page until the game says it is over, with its
// short Russian label (what the status line shows) and its ceiling: the longest the game
// can hold it — the option's largest value where one sets the length (a 120-minute
// patrol, an 8-hour shift), else the longest the game's countdowns run — plus a margin.
// A wait still running at its ceiling is given up (BoundedWait).
struct WaitKind {
    QString label;
    qint64 longestMs; // the game's longest
    qint64 marginMs;

    // Measured in the game's time: a practice game run faster (QUOR_GAME_SPEED, for the
    // end-to-end tests) shortens it as much.
    qint64 ceilingMs() const;
};

namespace Waits {

extern const WaitKind Health; // the fight gate: health back to the fight threshold
extern const WaitKind Wanted; // the fight gate: the wanted level down to the limit
extern const WaitKind NextAttack; // the rest after a fight
extern const WaitKind Release; // the jail
extern const WaitKind OpponentSearch; // the alleys' search until an opponent suits
extern const WaitKind Patrol;
extern const WaitKind OreSearch; // the metro's search and dig
extern const WaitKind RatHunt;
extern const WaitKind Shift; // the fast-food job
extern const WaitKind Thimbles; // Моня's nine-thimble game

// All of them, for the documentation and the tests.
const std::vector<const WaitKind *> &all();

// The practice game's speed-up (QUOR_GAME_SPEED, at least 1; 1 when unset).
double gameSpeed();

} // namespace Waits
} // namespace quor
