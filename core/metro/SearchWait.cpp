/*
 * Polls a running metro search for both the ore search and the rat hunt. An empty result means the
 * caller's test was met and the loaded page can be read; any other result ends the caller's work
 * and is handed on.
 */
#include "metro/SearchWait.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "context/BotContext.h"
#include "context/BoundedWait.h"
#include "metro/MetroPage.h"

namespace quor {

std::optional<StepResult> waitForSearchEnd(
    BotContext &ctx, const WaitKind &kind, int pollSeconds, const std::function<bool()> &over)
{
    BoundedWait wait(ctx, kind);
    wait.expectEndFromTitle();
    for (;;) {
        ctx.page.Delay(pollSeconds);
        ctx.page.GetHTMLCode();
        if (ctx.stopped())
            return StepResult::EndOfRun;
        // Tested before the search's end, so a raid that is due wins even when the search has just
        // finished.
        if (ctx.state.carRaid.due()) {
            const StepResult raid = ctx.state.carRaid.GoToBombCar();
            return raid == StepResult::EndOfRun ? raid : ctx.nextPass();
        }
        if (over())
            return std::nullopt;
        if (ctx.pageHas(MetroPage::EverythingBroke)) {
            ctx.postDeveloper(QStringLiteral("$Все сломалось."));
            ctx.actions.ClickOnLink(MetroPage::SlipAway);
            return ctx.nextPass();
        }
        wait.expectEndFromTitle();
        if (wait.overdue())
            return wait.giveUp();
    }
}

} // namespace quor
