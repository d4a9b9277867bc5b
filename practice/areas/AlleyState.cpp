/*
 * Applies the scenario's settings for the alleys one key at a time, writes the state out as text
 * and numbers the fights that are fought. Most keys only store a value for later use, while "work"
 * also starts or ends a cooldown at once. Values are checked before they are stored, so a rejected
 * one leaves the state unchanged.
 */
#include "areas/AlleyState.h"

#include "server/Cooldowns.h"
#include "server/KeyValues.h"

namespace quor::practice {

std::optional<std::string> AlleyState::apply(
    const std::string &key, const std::string &value, Cooldowns &cooldowns, double now)
{
    long long n = 0;
    if (key == "opponent")
        return crowd.addFromText(value);
    // The offers go with the crowd, because they hold ids of its opponents; this also makes each
    // account's "search again" start afresh.
    if (key == "opponents") {
        if (value != "none")
            return std::string("opponents=none is the only value (it clears the list)");
        crowd.clear();
        offers.clear();
        return std::string();
    }
    if (key == "rest") {
        if (!wholeNumber(value, 0, 86400, n))
            return std::string("rest must be a whole number of game seconds from 0 to 86400");
        restSeconds = n;
        return std::string();
    }
    if (key == "captcha") {
        if (!wholeNumber(value, 0, 1000, n))
            return std::string("captcha must be a number of attacks from 0 to 1000");
        captchas = int(n);
        return std::string();
    }
    // The two switches share one branch: the conditional yields the field itself, so the
    // assignment sets major or patrolOffered.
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
        // A cooldown of 0 seconds ends the work; the name of the last workplace stays in `work`.
        if (value == "none") {
            cooldowns.start("work", 0, now);
            return std::string();
        }
        // "metro" without a colon passes the name test, so the colon is tested too, and before
        // substr(): npos + 1 wraps to 0 and would take the whole text as the number.
        if ((where != "metro" && where != "job") || colon == std::string::npos
            || !wholeNumber(value.substr(colon + 1), 1, 86400, n))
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

// Ids only grow and the map is sorted by them, so begin() is the oldest fight. With 4711 to 4810
// stored, fight 4811 pushes out 4711. The returned reference holds until its own record is
// dropped.
const FightRecord &AlleyState::record(FightRecord fight)
{
    fight.id = nextFight++;
    if (fights.size() >= fightsKept)
        fights.erase(fights.begin());
    return fights[fight.id] = std::move(fight);
}

} // namespace quor::practice
