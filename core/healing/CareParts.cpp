/*
 * Thin helpers over the shared references: the Stop flag, page text and history lines go through
 * to their owners on each call, with nothing cached.
 */
#include "healing/CareParts.h"

#include "browser/PageDriver.h"
#include "cycle/RunControl.h"
#include "platform/Operator.h"
#include "settings/Settings.h"

namespace quor {

bool CareParts::stopped() const
{
    return run.stopRequested();
}

const QString &CareParts::pageText() const
{
    return page.PageText();
}

void CareParts::post(const QString &line) const
{
    op.postHistory(line);
}

void CareParts::postDeveloper(const QString &line) const
{
    if (settings.DeveloperMode)
        op.postHistory(line);
}

} // namespace quor
