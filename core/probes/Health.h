#pragma once

#include <QString>

namespace quor {

class BotStatus;

// Whether the bot makes progress, for a liveness probe: a good game page read in the
// last ten minutes, or an announced wait still within its ceiling plus a grace. The
// bot's own restarts are no progress, so a restart loop (error pages, restarts piling
// up, no good page) fails once the last good page — or the start, before any — is ten
// minutes old; only the first restart after good passes may wait out its reconnect
// delay (however long the settings make it) plus the grace. A run stopped for a person, or waiting
// for a daily schedule, is healthy: the process is fine, only readiness tells that it does not
// play.
//
// Both spans are the game's time, as the waits' ceilings: a practice game run faster
// (QUOR_GAME_SPEED, for the end-to-end tests) shortens them as much.
struct Health {
    static constexpr qint64 PageSilenceMs = 10 * 60 * 1000;
    static constexpr qint64 CeilingGraceMs = 5 * 60 * 1000;

    bool ok = true;
    QString reason; // one line, "ok" when ok

    static Health judge(const BotStatus &status, qint64 nowMs);
};

// Whether the bot plays, for a readiness probe: not while the run is stopped for a
// person (or parked so).
struct Readiness {
    bool ok = true;
    QString reason;

    static Readiness judge(const BotStatus &status);
};

} // namespace quor
