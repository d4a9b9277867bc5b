/*
 * Forwards the short calls activities make to the run control, page driver, operator and character
 * state; no value is kept here, so each call asks its source again.
 */
#include "context/BotContext.h"

#include "BotState.h"
#include "browser/PageDriver.h"
#include "platform/Operator.h"
#include "run/RunControl.h"
#include "settings/Settings.h"

namespace quor {

bool BotContext::stopped() const
{
    return run.stopRequested();
}

const QString &BotContext::pageText() const
{
    return page.PageText();
}

void BotContext::post(const QString &line) const
{
    op.postHistory(line);
}

void BotContext::postDeveloper(const QString &line) const
{
    if (settings.DeveloperMode)
        op.postHistory(line);
}

void BotContext::stop() const
{
    run.stop();
}

StepResult BotContext::handOver(const std::function<StepResult()> &activity) const
{
    // Stop is tested after the activity returns, so a Stop raised while it ran turns even NextPass
    // into EndOfRun.
    const StepResult result = ended(activity());
    return stopped() ? StepResult::EndOfRun : result;
}

int BotContext::gold() const
{
    return state.character.Gold;
}

int BotContext::level() const
{
    return state.character.CharacterLevel;
}

} // namespace quor
