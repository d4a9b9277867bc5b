#pragma once

#include "platform/Rng.h"

#include <deque>
#include <random>
#include <utility>
#include <vector>

namespace quor::test {

// Random draws for tests: queued values come out first (a queued value outside the
// asked bounds fails the test by throwing); with the queue empty, a seeded generator
// draws, or, unseeded, every draw is its lower bound. Every draw is recorded with its
// bounds, so a test can check exactly what was asked.
class ScriptedRng : public Rng {
public:
    struct Draw {
        int lo;
        int hi;
        int value;
    };

    void push(int value) { m_queue.push_back(value); }
    void seed(unsigned seed)
    {
        m_engine.seed(seed);
        m_seeded = true;
    }

    int uniform(int lo, int hi) override;

    const std::vector<Draw> &draws() const { return m_draws; }
    void clearDraws() { m_draws.clear(); }

private:
    std::deque<int> m_queue;
    std::mt19937 m_engine;
    bool m_seeded = false;
    std::vector<Draw> m_draws;
};

struct ScriptedRngOutOfBounds {
    int lo;
    int hi;
    int value;
};

inline int ScriptedRng::uniform(int lo, int hi)
{
    int value = lo;
    if (!m_queue.empty()) {
        value = m_queue.front();
        m_queue.pop_front();
        if (value < lo || value > std::max(lo, hi))
            throw ScriptedRngOutOfBounds { lo, hi, value };
    } else if (m_seeded && hi > lo) {
        value = std::uniform_int_distribution<int>(lo, hi)(m_engine);
    }
    m_draws.push_back({ lo, hi, value });
    return value;
}

} // namespace quor::test
