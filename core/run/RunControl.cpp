/*
 * Raises the Stop flag and wakes the pump, with or without resetting buttons, mode and status.
 */
#include "run/RunControl.h"

#include "platform/EventPump.h"
#include "platform/Operator.h"
#include "run/BotStatus.h"

namespace quor {

RunControl::RunControl(Operator &op, EventPump &pump, BotStatus *status)
    : m_operator(op)
    , m_pump(pump)
    , m_status(status)
{ }

void RunControl::stop()
{
    // Set first, so handlers of the status signal below already see stopRequested() true.
    m_stop = true;
    m_operator.setRunning(false);
    m_mode = RunMode::Full;
    if (m_status)
        m_status->setActivity(BotStatus::Stopped);
    m_pump.wake();
}

void RunControl::raiseStopFlag()
{
    m_stop = true;
    m_pump.wake();
}

} // namespace quor
