/*
 * Pays finished shifts and reads and writes the job's settings. A shift's pay waits in owed until
 * settle finds the "work" cooldown at zero; pages call settle before they show money, and clearing
 * owed makes repeated calls harmless.
 */
#include "areas/JobState.h"

#include "server/Account.h"
#include "server/Cooldowns.h"
#include "server/KeyValues.h"

namespace quor::practice {

void JobState::settle(Account &player, const Cooldowns &cooldowns, double now)
{
    // Looks at the cooldown alone, not at the work place, so other work started meanwhile delays
    // the pay.
    if (owed > 0 && cooldowns.remaining("work", now) == 0) {
        player.money += owed;
        owed = 0;
    }
}

std::optional<std::string> JobState::apply(const std::string &key, const std::string &value)
{
    long long n = 0;
    if (key == "jobpay" || key == "honey") {
        if (!wholeNumber(value, 0, 1'000'000'000, n))
            return key + " must be a whole number from 0 to 1000000000";
        (key == "jobpay" ? payPerHour : honey) = n;
        return std::string();
    }
    if (key == "injury") {
        const std::optional<bool> on = onOff(value);
        if (!on)
            return std::string("injury must be 0 or 1");
        injured = *on;
        return std::string();
    }
    return std::nullopt;
}

std::string JobState::describe() const
{
    // The shift and treatment counters are written for reading only: apply has no keys for them.
    return "jobpay=" + std::to_string(payPerHour) + "\nhoney=" + std::to_string(honey)
        + "\ninjury=" + (injured ? "1" : "0") + "\nshifts=" + std::to_string(shifts)
        + "\ntreatments=" + std::to_string(treatments) + "\n";
}

} // namespace quor::practice
