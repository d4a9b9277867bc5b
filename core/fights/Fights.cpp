/*
 * Ties the parts of the street fights together and runs them as two steps of the pass ladder. The
 * alley step enters once, then alternates the gate's checks with the fight flow until one of them
 * yields a final result. Within the flow the hunting club goes first, and the black-list step runs
 * only if the club answers GoOn.
 */
#include "fights/Fights.h"

#include "cycle/PassLadder.h"

namespace quor {

// Members are built in the order the class declares them, and later ones take references to
// earlier ones, so reordering the declarations can hand out unbuilt objects.
Fights::Fights(BotContext &ctx, Lists lists)
    : m_ctx(ctx)
    , m_lists(lists.controls, lists.dates, ctx.settings, lists.saver, ctx.op)
    , m_waits(ctx)
    , m_gate(ctx, m_handovers, m_waits)
    , m_outcome(ctx, m_lists, m_handovers, m_waits)
    , m_search(ctx, m_lists, m_handovers, m_outcome)
    , m_blackList(ctx, m_lists, m_search)
{ }

void Fights::addTo(PassLadder &ladder)
{
    ladder.add(
        5, QStringLiteral("police page"), [this] { return policePage(); },
        QStringLiteral("Милиция"));
    ladder.add(
        23, QStringLiteral("alleys"), [this] { return EnterAlleys(); }, QStringLiteral("Переулки"));
}

StepResult Fights::policePage()
{
    // The bracket closes a countdown, as in "[00:12:00] Милиция", so a police page without one
    // lets the pass go on.
    if (!m_ctx.pageHas(QStringLiteral("] Милиция</TITLE>")))
        return StepResult::GoOn;
    return m_waits.WaitForRelease();
}

FightFlow Fights::fightFlow()
{
    // The hand-over is optional; left unset, the flow starts at the black list.
    if (m_handovers.HuntingClub) {
        const StepResult club = m_handovers.HuntingClub();
        if (club != StepResult::GoOn)
            return toFlow(club);
        if (m_ctx.stopped())
            return FightFlow::EndOfRun;
    }
    return m_blackList.run();
}

StepResult Fights::EnterAlleys()
{
    if (!m_gate.EnterAlleys())
        return StepResult::EndOfRun;
    for (;;) {
        if (const std::optional<StepResult> ended = m_gate.AlleyChecks())
            return *ended;
        const FightFlow flow = fightFlow();
        if (flow != FightFlow::BackToAlleyChecks)
            return toStepResult(flow);
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
    }
}

} // namespace quor
