/*
 * Keeps the steps in a map keyed by slot, so a pass runs them in ascending slot order whatever
 * order they were added in.
 */
#include "cycle/PassLadder.h"

#include "run/BotStatus.h"

namespace quor {

void PassLadder::add(int slot, const QString &name, Step step, const QString &label)
{
    m_steps[slot] = Entry { name, std::move(step), label };
}

QString PassLadder::name(int slot) const
{
    auto it = m_steps.find(slot);
    return it == m_steps.end() ? QString() : it->second.name;
}

StepResult PassLadder::runPass() const
{
    for (const auto &[slot, entry] : m_steps) {
        // Announced before the step runs, so the status is already right during any waiting inside
        // it.
        if (m_status && !entry.label.isEmpty())
            m_status->setActivity(entry.label);
        const StepResult result = entry.step();
        if (result != StepResult::GoOn)
            return result;
    }
    return StepResult::GoOn;
}

} // namespace quor
