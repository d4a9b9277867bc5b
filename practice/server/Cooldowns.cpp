/*
 * Stores each cooldown as the game time it ends, so nothing has to tick.
 */
#include "server/Cooldowns.h"

#include <cmath>

namespace quor::practice {

void Cooldowns::start(const std::string &name, double gameSeconds, double now)
{
    if (gameSeconds <= 0)
        m_until.erase(name);
    else
        m_until[name] = now + gameSeconds;
}

long long Cooldowns::remaining(const std::string &name, double now) const
{
    const auto it = m_until.find(name);
    if (it == m_until.end() || it->second <= now)
        return 0;
    // Rounding up turns 0.2 seconds into 1, so 0 means over.
    return static_cast<long long>(std::ceil(it->second - now));
}

} // namespace quor::practice
