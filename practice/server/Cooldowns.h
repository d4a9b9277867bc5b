#pragma once

#include <map>
#include <string>

namespace quor::practice {

// Named cooldowns ("rest" after a fight, and more as areas grow) in game time.
class Cooldowns {
public:
    void start(const std::string &name, double gameSeconds, double now);
    // Whole game seconds left, rounded up; 0 when the cooldown is over or unknown.
    long long remaining(const std::string &name, double now) const;
    void clear() { m_until.clear(); }

private:
    std::map<std::string, double> m_until;
};

} // namespace quor::practice
