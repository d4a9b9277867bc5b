/*
 * Raises the Stop flag before waking the wait in progress, so that the woken wait finds it set.
 */
#include "cycle/RunControl.h"

#include "platform/EventPump.h"
#include "platform/Operator.h"

namespace quor {

RunControl::RunControl(Operator &op, EventPump &pump)
    : m_operator(op)
    , m_pump(pump)
{ }

void RunControl::stop()
{
    m_stop = true;
    m_operator.setRunning(false);
    m_mode = RunMode::Full;
    m_pump.wake();
}

void RunControl::raiseStopFlag()
{
    m_stop = true;
    m_pump.wake();
}

} // namespace quor
