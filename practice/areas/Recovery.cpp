/*
 * Brings health and the wanted level up to date whenever catchUp() is called, instead of on a
 * timer. Each has its own moment up to which it has been counted; steps() turns the time since
 * then into whole points and carries the rest over. apply() changes only the rates, so time not
 * yet counted is measured at the new rate.
 */
#include "areas/Recovery.h"

#include "server/Account.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quor::practice {

namespace {

// Whole steps of `seconds` each passed since `counted`, moving `counted` on by them; while
// nothing is to recover (`idle`), the count starts afresh at `now`.
long long steps(std::optional<double> &counted, double now, double seconds, bool idle)
{
    // The first call only sets the starting point, and a step length of 0 means no recovery, which
    // also keeps the division below from a zero divisor.
    if (!counted || idle || seconds <= 0) {
        counted = now;
        return 0;
    }
    // With 20 points a minute a step is 3 seconds: after 10 seconds 3 steps are returned, the
    // count moves on by 9 and 1 second is left for the next call.
    const double passed = std::floor((now - *counted) / seconds);
    if (passed < 1)
        return 0;
    *counted += passed * seconds;
    // The cap keeps the conversion within long long after a huge jump in time.
    return static_cast<long long>(std::min(passed, 1e12));
}

bool real(const std::string &text, double low, double high, double &out)
{
    char *end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be a number; NaN fails both comparisons and infinity exceeds the upper
    // bound.
    return !text.empty() && end == text.c_str() + text.size() && out >= low && out <= high;
}

} // namespace

void Recovery::catchUp(Account &player, double now)
{
    const double hpStep = hpPerMinute > 0 ? 60.0 / hpPerMinute : 0;
    const long long hp = steps(m_hpCounted, now, hpStep, player.hp >= player.maxHp);
    if (hp > 0)
        player.hp = static_cast<int>(std::min<long long>(player.maxHp, player.hp + hp));

    const long long drops = steps(m_wantedCounted, now, wantedDropSeconds, player.wanted <= -5);
    if (drops > 0)
        player.wanted = static_cast<int>(std::max<long long>(-5, player.wanted - drops));
}

std::optional<std::string> Recovery::apply(const std::string &key, const std::string &value)
{
    double n = 0;
    if (key == "hpregen") {
        if (!real(value, 0, 1e6, n))
            return std::string("hpregen must be health points a game minute, 0 to 1000000");
        hpPerMinute = n;
        return std::string();
    }
    if (key == "wanteddrop") {
        if (!real(value, 0, 1e7, n))
            return std::string("wanteddrop must be game seconds a level, 0 (never) or more");
        wantedDropSeconds = n;
        return std::string();
    }
    return std::nullopt;
}

std::string Recovery::describe() const
{
    char text[96];
    std::snprintf(text, sizeof text, "hpregen=%g\nwanteddrop=%g\n", hpPerMinute, wantedDropSeconds);
    return text;
}

} // namespace quor::practice
