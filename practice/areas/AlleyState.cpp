#include "areas/AlleyState.h"

#include "server/Cooldowns.h"

#include <charconv>

namespace quor::practice {

namespace {

bool whole(const std::string &text, long long low, long long high, long long &out)
{
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end && out >= low
        && out <= high;
}

std::optional<bool> onOff(const std::string &text)
{
    if (text == "1" || text == "on" || text == "true" || text == "yes")
        return true;
    if (text == "0" || text == "off" || text == "false" || text == "no")
        return false;
    return std::nullopt;
}

} // namespace

std::optional<std::string> AlleyState::apply(
    const std::string &key, const std::string &value, Cooldowns &cooldowns, double now)
{
    long long n = 0;
    if (key == "opponent")
        return crowd.addFromText(value);
    if (key == "opponents") {
        if (value != "none")
            return std::string("opponents=none is the only value (it clears the list)");
        crowd.clear();
        offers.clear();
        return std::string();
    }
    if (key == "rest") {
        if (!whole(value, 0, 86400, n))
            return std::string("rest must be a whole number of game seconds from 0 to 86400");
        restSeconds = n;
        return std::string();
    }
    if (key == "captcha") {
        if (!whole(value, 0, 1000, n))
            return std::string("captcha must be a number of attacks from 0 to 1000");
        captchas = int(n);
        return std::string();
    }
    if (key == "major" || key == "patrol") {
        const auto on = onOff(value);
        if (!on)
            return key + " must be 0 or 1";
        (key == "major" ? major : patrolOffered) = *on;
        return std::string();
    }
    if (key == "work") {
        // "metro:600" or "job:600": busy with that work for 600 game seconds; "none".
        const size_t colon = value.find(':');
        const std::string where = value.substr(0, colon);
        if (value == "none") {
            cooldowns.start("work", 0, now);
            return std::string();
        }
        if ((where != "metro" && where != "job") || colon == std::string::npos
            || !whole(value.substr(colon + 1), 1, 86400, n))
            return std::string("work must be metro:SECONDS, job:SECONDS or none");
        work = where;
        cooldowns.start("work", double(n), now);
        return std::string();
    }
    return std::nullopt;
}

std::string AlleyState::describe() const
{
    return crowd.describe() + "rest=" + std::to_string(restSeconds) + "\nmajor="
        + (major ? "1" : "0") + "\npatrol=" + (patrolOffered ? "1" : "0") + "\ncaptcha="
        + std::to_string(captchas) + "\nfights=" + std::to_string(fights.size()) + "\n";
}

const FightRecord &AlleyState::record(FightRecord fight)
{
    fight.id = nextFight++;
    if (fights.size() >= fightsKept)
        fights.erase(fights.begin());
    return fights[fight.id] = std::move(fight);
}

} // namespace quor::practice
