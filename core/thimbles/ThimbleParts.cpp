/*
 * Small helpers that give the thimble steps the Stop flag, the page text, the history and the
 * character's last-read values; gold() and level() read nothing from the page themselves.
 */
#include "thimbles/ThimbleParts.h"

#include "BotState.h"
#include "browser/PageDriver.h"
#include "cycle/RunControl.h"
#include "platform/Operator.h"
#include "settings/Settings.h"

namespace quor {

bool ThimbleParts::stopped() const
{
    return run.stopRequested();
}

bool ThimbleParts::pageHas(const QString &marker) const
{
    // A case-sensitive search in the page's markup, so markers must match its tags exactly.
    return page.PageText().contains(marker);
}

void ThimbleParts::post(const QString &line) const
{
    op.postHistory(line);
}

void ThimbleParts::postDeveloper(const QString &line) const
{
    if (settings.DeveloperMode)
        op.postHistory(line);
}

int ThimbleParts::gold() const
{
    return state.character.Gold;
}

int ThimbleParts::level() const
{
    return state.character.CharacterLevel;
}

} // namespace quor
