/*
 * Ties the street fights into a pass as two steps, the wait on the police page and the alleys. The
 * alley step enters once, then loops: gate checks, an optional hunting-club hook, the black-list
 * step. The loop ends when a check returns a result, the flow asks for something other than new
 * checks, or Stop is set.
 */
#include "fights/Fights.h"

#include "cycle/PassLadder.h"

namespace quor {

// Members are built in the header's declaration order, so m_lists and m_handovers exist before
// m_parts takes them.
Fights::Fights(Parts parts)
    : m_lists(parts.controls, parts.dates, parts.settings, parts.saver, parts.op)
    , m_parts { parts.actions, parts.page, parts.reader, parts.run, parts.op, parts.rng,
        parts.settings, parts.state, m_lists, parts.statistics, m_handovers }
    , m_waits(m_parts)
    , m_gate(m_parts, m_waits)
    , m_outcome(m_parts, m_waits)
    , m_search(m_parts, m_outcome)
    , m_blackList(m_parts, m_search)
{ }

void Fights::addTo(PassLadder &ladder)
{
    ladder.add(5, QStringLiteral("police page"), [this] { return policePage(); });
    ladder.add(23, QStringLiteral("alleys"), [this] { return EnterAlleys(); });
}

StepResult Fights::policePage()
{
    if (!m_parts.pageHas(QStringLiteral("] Милиция</TITLE>")))
        return StepResult::GoOn;
    return m_waits.WaitForRelease();
}

FightFlow Fights::fightFlow()
{
    // An unset hook counts as GoOn.
    if (m_handovers.HuntingClub) {
        const StepResult club = m_handovers.HuntingClub();
        if (club != StepResult::GoOn)
            return toFlow(club);
        if (m_parts.stopped())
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
        if (m_parts.stopped())
            return StepResult::EndOfRun;
    }
}

} // namespace quor
