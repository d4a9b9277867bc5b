/*
 * Under one mutex, enter() stamps a ticket with the current generation and a deadline, wait()
 * compares that ticket with the present state, and leave() must follow each enter() exactly once
 * to keep the count right.
 */
#include "server/HangGate.h"

namespace quor::practice {

void HangGate::setCap(std::chrono::milliseconds cap)
{
    std::lock_guard lock(m_mutex);
    m_cap = cap;
}

HangGate::Ticket HangGate::enter()
{
    std::lock_guard lock(m_mutex);
    ++m_holding;
    return { m_generation, Clock::now() + m_cap };
}

bool HangGate::wait(const Ticket &ticket, std::chrono::milliseconds slice)
{
    std::unique_lock lock(m_mutex);
    const auto over = [&] {
        return m_shutDown || m_generation != ticket.generation || Clock::now() >= ticket.deadline;
    };
    m_changed.wait_for(lock, slice, over);
    return over();
}

void HangGate::leave()
{
    std::lock_guard lock(m_mutex);
    --m_holding;
}

void HangGate::releaseAll()
{
    {
        std::lock_guard lock(m_mutex);
        // Tickets handed out earlier no longer match, so their waits end; a response that enters
        // later gets the new number and hangs afresh.
        ++m_generation;
    }
    m_changed.notify_all();
}

void HangGate::shutdown()
{
    {
        std::lock_guard lock(m_mutex);
        m_shutDown = true;
    }
    m_changed.notify_all();
}

int HangGate::holding() const
{
    std::lock_guard lock(m_mutex);
    return m_holding;
}

bool HangGate::isShutDown() const
{
    std::lock_guard lock(m_mutex);
    return m_shutDown;
}

} // namespace quor::practice
