#pragma once

#include <chrono>
#include <functional>

namespace quor::practice {

// The game's clock: it starts at the real time and runs `speed` times faster than real
// time, so a demo or a test sees an hour's cooldown pass in a minute. Changing the speed
// keeps the game time continuous. Not thread-safe: GameState's lock guards it.
class GameClock {
public:
    using RealClock = std::function<std::chrono::steady_clock::time_point()>;

    explicit GameClock(RealClock realClock = &std::chrono::steady_clock::now);

    // Game time in seconds since the Unix epoch.
    double now() const;
    double speed() const { return m_speed; }
    void setSpeed(double factor); // factor > 0
    void advance(double gameSeconds); // jump forward (tests, demos)

private:
    RealClock m_realClock;
    std::chrono::steady_clock::time_point m_anchorReal;
    double m_anchorGame;
    double m_speed = 1.0;
};

} // namespace quor::practice
