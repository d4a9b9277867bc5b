/*
 * Gives the fight steps short forms for the stop flag, page text, history and handovers,
 * forwarding to the objects the struct refers to.
 */
#include "fights/FightParts.h"

#include "browser/PageDriver.h"
#include "cycle/RunControl.h"
#include "platform/Operator.h"
#include "settings/Settings.h"

namespace quor {

bool FightParts::stopped() const
{
    return run.stopRequested();
}

const QString &FightParts::pageText() const
{
    return page.PageText();
}

void FightParts::post(const QString &line) const
{
    op.postHistory(line);
}

void FightParts::postDeveloper(const QString &line) const
{
    if (settings.DeveloperMode)
        op.postHistory(line);
}

void FightParts::stop() const
{
    run.stop();
}

StepResult FightParts::ended(StepResult result)
{
    return result == StepResult::GoOn ? StepResult::NextPass : result;
}

StepResult FightParts::handOver(const std::function<StepResult()> &activity) const
{
    // Stop outranks the activity's own answer: one that returns GoOn after Stop was pressed yields
    // EndOfRun, not NextPass. The function must not be empty, so callers test the entry first.
    const StepResult result = ended(activity());
    return stopped() ? StepResult::EndOfRun : result;
}

} // namespace quor
