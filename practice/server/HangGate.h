#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace quor::practice {

// Holds the responses of hanging pages open until the hang is cleared, the cap passes or
// the server shuts down. Thread-safe: the held responses wait on worker threads while the
// control interface releases them from another.
class HangGate {
public:
    using Clock = std::chrono::steady_clock;

    struct Ticket {
        std::uint64_t generation;
        Clock::time_point deadline;
    };

    explicit HangGate(std::chrono::milliseconds cap)
        : m_cap(cap)
    { }

    void setCap(std::chrono::milliseconds cap);
    Ticket enter(); // a response starts to hang
    // Waits at most `slice`; true when the hold is over (released, shut down or past the
    // cap) — the caller then finishes the response and calls leave().
    bool wait(const Ticket &ticket, std::chrono::milliseconds slice);
    void leave();
    void releaseAll(); // lets every response held now finish
    void shutdown(); // releases all, now and later
    int holding() const;
    bool isShutDown() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::chrono::milliseconds m_cap;
    std::uint64_t m_generation = 0;
    int m_holding = 0;
    bool m_shutDown = false;
};

} // namespace quor::practice
