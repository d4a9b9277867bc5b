/*
 * Passes the metro's calls on to the run control, the page driver and the operator.
 */
#include "metro/MetroParts.h"

#include "browser/PageDriver.h"
#include "cycle/RunControl.h"
#include "platform/Operator.h"
#include "settings/Settings.h"

namespace quor {

bool MetroParts::stopped() const
{
    return run.stopRequested();
}

const QString &MetroParts::pageText() const
{
    return page.PageText();
}

void MetroParts::post(const QString &line) const
{
    op.postHistory(line);
}

void MetroParts::postDeveloper(const QString &line) const
{
    // The setting is looked up on every call, so a change applies from the next line on.
    if (settings.DeveloperMode)
        op.postHistory(line);
}

} // namespace quor
