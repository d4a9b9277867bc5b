/*
 * Works out the fine and applies police settings given as key and value: the length of an arrest
 * and the connections flag are kept here, while a running arrest lives in the Cooldowns passed in,
 * so describe() does not print it.
 */
#include "areas/PoliceState.h"

#include "server/Account.h"
#include "server/Cooldowns.h"
#include "server/KeyValues.h"

namespace quor::practice {

long long PoliceState::fine(const Account &player)
{
    return player.level * 50LL;
}

// An empty string means the value was taken, a text says why it was refused, and nullopt means the
// key is not one of these.
std::optional<std::string> PoliceState::apply(
    const std::string &key, const std::string &value, Cooldowns &cooldowns, double now)
{
    long long n = 0;
    if (key == "jailtime" || key == "jail") {
        if (!wholeNumber(value, 0, 7 * 86400, n))
            return key + " must be a whole number of game seconds from 0 to 604800";
        if (key == "jailtime")
            jailSeconds = n;
        else
            cooldowns.start("jail", double(n), now);
        return std::string();
    }
    if (key == "connections") {
        if (value != "0" && value != "1")
            return std::string("connections must be 0 or 1");
        connections = value == "1";
        return std::string();
    }
    return std::nullopt;
}

std::string PoliceState::describe() const
{
    return "jailtime=" + std::to_string(jailSeconds) + "\nconnections=" + (connections ? "1" : "0")
        + "\n";
}

} // namespace quor::practice
