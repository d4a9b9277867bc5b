#pragma once

#include "cycle/PassLadder.h"

#include <QString>

namespace quor {

class CharacterReader;
class Clock;
class ElementActions;
class EventPump;
class Operator;
class PageDriver;
class Rng;
class RunControl;
class Statistics;
struct BotState;
struct Settings;

// What Моня's permission and the ticket of this pass are: the cooldown flag
// (MonyaAllowed: free meetings may be left; cleared when the game says none are left
// today, set again by AllowMonyaTimer) and whether the page of the ticket step shows a
// ticket (HasMonyaTicket, set anew on every pass).
struct MonyaState {
    bool MonyaAllowed = true;
    bool HasMonyaTicket = false;
};

// What every part of the thimbles works with; all of it is owned by the Bot.
struct ThimbleParts {
    ElementActions &actions;
    PageDriver &page;
    CharacterReader &reader;
    RunControl &run;
    Operator &op;
    Rng &rng;
    EventPump &pump;
    const Clock &clock;
    const Settings &settings;
    BotState &state;
    Statistics &statistics;
    MonyaState &monya;

    // The Stop flag, tested after every click.
    bool stopped() const;
    bool pageHas(const QString &marker) const;
    void post(const QString &line) const;
    // A history line posted only in developer mode.
    void postDeveloper(const QString &line) const;
    // The character's money and level as last read.
    int gold() const;
    int level() const;
};

} // namespace quor
