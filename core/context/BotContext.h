#pragma once

#include "run/StepResult.h"

#include <QString>

#include <functional>

namespace quor {

class BotStatus;
class CharacterReader;
class Clock;
class ElementActions;
class EventPump;
class Operator;
class PageDriver;
class Rng;
class RunControl;
class Statistics;
class Timers;
struct BotState;
struct Settings;

// What every activity works with: the Bot owns all of it and hands the one context to
// each step and activity (what only one of them needs is passed beside it). The page
// and its actions, the readers, the Stop flag and the run mode, the person at the
// window, the draws and the timers, the settings as they are at the moment of use, the
// state the activities share, the statistics box and what the bot is doing now.
struct BotContext {
    ElementActions &actions;
    PageDriver &page;
    CharacterReader &reader;
    RunControl &run;
    Operator &op;
    Rng &rng;
    Timers &timers;
    EventPump &pump;
    const Clock &clock;
    const Settings &settings;
    BotState &state;
    Statistics &statistics;
    BotStatus &status;

    // The Stop flag, tested after every click and wait.
    bool stopped() const;
    // The main browser's page as last copied.
    const QString &pageText() const;
    bool pageHas(const QString &marker) const { return pageText().contains(marker); }
    void post(const QString &line) const;
    // A history line posted only in developer mode.
    void postDeveloper(const QString &line) const;
    // The Stop command.
    void stop() const;
    // The end of an activity: the next pass, or the end of the run when Stop was pressed.
    StepResult nextPass() const { return stopped() ? StepResult::EndOfRun : StepResult::NextPass; }
    // A finished activity: its result, GoOn counting as the next pass.
    static StepResult ended(StepResult result)
    {
        return result == StepResult::GoOn ? StepResult::NextPass : result;
    }
    // An activity that ends the pass: GoOn counts as the next pass, Stop as the end.
    StepResult handOver(const std::function<StepResult()> &activity) const;
    // The character's money and level as last read.
    int gold() const;
    int level() const;
};

} // namespace quor
