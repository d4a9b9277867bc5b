#pragma once

#include "cycle/PassLadder.h"

#include <QString>

namespace quor {

class CharacterReader;
class ElementActions;
class Operator;
class PageDriver;
class Rng;
class RunControl;
class SettingsSaver;
class Statistics;
class TargetLists;
struct BotState;
struct FightHandovers;
struct Settings;

// Where a step of the fight flow leads: the next pass, the end of the run, or back to
// the gate's alley checks within the same pass.
enum class FightFlow { NextPass, EndOfRun, BackToAlleyChecks };

// What every part of the fights works with; all of it is owned by the Bot.
struct FightParts {
    ElementActions &actions;
    PageDriver &page;
    CharacterReader &reader;
    RunControl &run;
    Operator &op;
    Rng &rng;
    const Settings &settings;
    BotState &state;
    TargetLists &lists;
    Statistics &statistics;
    FightHandovers &handovers;

    // The Stop flag, tested after every click and wait.
    bool stopped() const;
    const QString &pageText() const;
    bool pageHas(const QString &marker) const { return pageText().contains(marker); }
    void post(const QString &line) const;
    // A history line posted only in developer mode.
    void postDeveloper(const QString &line) const;
    // The Stop command.
    void stop() const;
    // A finished activity: its result, or the end of the run when Stop was pressed.
    static StepResult ended(StepResult result);
    // An activity that ends the pass: GoOn counts as the next pass.
    StepResult handOver(const std::function<StepResult()> &activity) const;
};

inline StepResult toStepResult(FightFlow flow)
{
    return flow == FightFlow::EndOfRun ? StepResult::EndOfRun : StepResult::NextPass;
}

inline FightFlow toFlow(StepResult result)
{
    return result == StepResult::EndOfRun ? FightFlow::EndOfRun : FightFlow::NextPass;
}

} // namespace quor
