#pragma once

#include "run/StepResult.h"

#include <QString>

#include <functional>
#include <map>

namespace quor {

class BotStatus;

// The pass as an ordered ladder of steps. Each step sits in a numbered slot (the step's
// number in the pass: 1 save, 2 refresh, ... 20 run mode, 21 Stop flag, 22 oil
// pipeline, 23 alleys); an activity adds its step in its slot without touching the
// others. Steps run in slot order until one does not say GoOn.
class PassLadder {
public:
    using Step = std::function<StepResult()>;

    // Puts a step in its slot (a step already there is replaced). `label` is what the
    // status shows while the step runs (nothing: the activity before goes on showing).
    void add(int slot, const QString &name, Step step, const QString &label = QString());
    // Where the steps announce themselves.
    void setStatus(BotStatus *status) { m_status = status; }
    bool has(int slot) const { return m_steps.count(slot) != 0; }
    QString name(int slot) const;

    // Runs the steps in order: the first result other than GoOn, or GoOn when no step
    // ended the pass.
    StepResult runPass() const;

private:
    struct Entry {
        QString name;
        Step step;
        QString label;
    };
    std::map<int, Entry> m_steps;
    BotStatus *m_status = nullptr;
};

} // namespace quor
