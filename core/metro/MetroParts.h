#pragma once

#include "cycle/PassLadder.h"

#include <QString>

namespace quor {

class CharacterReader;
class ElementActions;
class FightWaits;
class Operator;
class PageDriver;
class Rng;
class RunControl;
class Statistics;
struct BotState;
struct Settings;

// What every part of the metro works with; all of it is owned by the Bot.
struct MetroParts {
    ElementActions &actions;
    PageDriver &page;
    CharacterReader &reader;
    RunControl &run;
    Operator &op;
    Rng &rng;
    const Settings &settings;
    BotState &state;
    Statistics &statistics;
    // The fights' waits: the random extra pause after metro work.
    FightWaits &waits;

    // The Stop flag, tested after every click and wait.
    bool stopped() const;
    const QString &pageText() const;
    bool pageHas(const QString &marker) const { return pageText().contains(marker); }
    void post(const QString &line) const;
    // A history line posted only in developer mode.
    void postDeveloper(const QString &line) const;
    // The end of an activity: the next pass, or the end of the run when Stop was pressed.
    StepResult nextPass() const { return stopped() ? StepResult::EndOfRun : StepResult::NextPass; }
};

} // namespace quor
