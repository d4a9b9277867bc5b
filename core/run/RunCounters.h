#pragma once

#include <QtGlobal>

namespace quor {

// What the bot has done since the program started, counted where it happens, for the
// metrics: good pages read, fights won and lost, restarts and re-logins armed. Nothing
// of it is saved; each only grows.
struct RunCounters {
    quint64 pagesRead = 0; // game pages copied that were no error page
    quint64 fightsWon = 0;
    quint64 fightsLost = 0;
    quint64 restartsArmed = 0; // Timer1 armed: an error page, a given-up wait, a glitch
    quint64 reLoginsArmed = 0; // Timer1ForReLogin armed: the game's login form
};

} // namespace quor
