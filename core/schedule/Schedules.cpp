/*
 * Connects the two schedules to their named timers; begin() installs the handlers before it
 * enables the timers, so a first tick finds its handler.
 */
#include "schedule/Schedules.h"

#include "platform/Timers.h"

namespace quor {

const QString Schedules::FirstTimer = QStringLiteral("BBotTimer");
const QString Schedules::SecondTimer = QStringLiteral("BBotTimer2");
const QString Schedules::RearmTimer = QStringLiteral("WaitEnebledBBotTimer");

// m_parts is declared first and so is complete when both schedules take a reference to it.
Schedules::Schedules(Schedule::Parts parts)
    : m_parts(std::move(parts))
    , m_first(FirstTimer, Schedule::First, m_parts)
    , m_second(SecondTimer, Schedule::Second, m_parts)
{ }

void Schedules::begin()
{
    Timers &timers = m_parts.timers;
    // The handlers capture this, so the object must live as long as they can be called.
    timers.setHandler(FirstTimer, [this] { m_first.tick(); });
    timers.setHandler(SecondTimer, [this] { m_second.tick(); });
    timers.setHandler(RearmTimer, [&timers] {
        timers.setEnabled(FirstTimer, true);
        timers.setEnabled(RearmTimer, false);
    });
    timers.setInterval(FirstTimer, TickMs);
    timers.setInterval(SecondTimer, TickMs);
    timers.setInterval(RearmTimer, RearmMs);
    timers.setEnabled(FirstTimer, true);
    timers.setEnabled(SecondTimer, true);
    timers.setEnabled(RearmTimer, true);
}

} // namespace quor
