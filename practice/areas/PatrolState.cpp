/*
 * Turns key and value settings into the patrol's fields and prints fields back as lines of the
 * same form. apply() tries one key name after another, and a number is written only after
 * wholeNumber accepts it, so a refused value leaves its field alone. A district list becomes a bit
 * set in parseDistricts, while the countdown goes to the caller's Cooldowns, not into this struct.
 * The result has three meanings: nullopt for an unknown key, an empty string for success, other
 * text for an error.
 */
#include "areas/PatrolState.h"

#include "server/Cooldowns.h"
#include "server/KeyValues.h"

#include <sstream>

namespace quor::practice {

namespace {

std::optional<unsigned> parseDistricts(const std::string &value)
{
    // Eighteen districts give (1 << 18) - 1 = 0x3ffff, the same full set as the field's default.
    if (value == "all")
        return (1u << PatrolState::districtCount) - 1;
    unsigned set = 0;
    std::stringstream parts(value);
    std::string part;
    // A trailing comma yields no further part, so "3," reads like "3".
    while (std::getline(parts, part, ',')) {
        long long n = 0;
        if (!wholeNumber(part, 1, PatrolState::districtCount, n))
            return std::nullopt;
        // District n is bit n - 1, as offers() reads it: "1,3" gives 1 + 4 = 5. A repeated number
        // sets the same bit again.
        set |= 1u << (n - 1);
    }
    // Each accepted part sets a bit, so the set is empty only if the value held no part.
    if (set == 0)
        return std::nullopt;
    return set;
}

} // namespace

std::optional<std::string> PatrolState::apply(
    const std::string &key, const std::string &value, Cooldowns &cooldowns, double now)
{
    long long n = 0;
    const auto number = [&](long long low, long long high, auto &field) {
        if (!wholeNumber(value, low, high, n))
            return key + " must be a whole number from " + std::to_string(low) + " to "
                + std::to_string(high);
        // The cast narrows to the field's own type; the bounds passed below fit an int, so nothing
        // is cut off.
        field = static_cast<std::remove_reference_t<decltype(field)>>(n);
        return std::string();
    };
    if (key == "whistle")
        return number(0, 1'000'000, whistle);
    if (key == "patrolminhp")
        return number(0, 100, minHealth);
    if (key == "basedistrict")
        return number(1, districtCount, baseDistrict);
    if (key == "caravan")
        return number(0, 1000, caravans);
    if (key == "caravanmoney")
        return number(0, 2'000'000'000, caravanMoney);
    if (key == "districts") {
        const auto set = parseDistricts(value);
        if (!set)
            return std::string("districts must be \"all\" or a comma list of numbers 1 to 18");
        districts = *set;
        return std::string();
    }
    if (key == "patrolling") {
        if (!wholeNumber(value, 0, 86400, n))
            return std::string("patrolling must be a whole number of game seconds from 0 to 86400");
        cooldowns.start("patrol", double(n), now);
        return std::string();
    }
    return std::nullopt;
}

std::string PatrolState::describe() const
{
    // The last four values are results of play, for which apply() has no key.
    return "whistle=" + std::to_string(whistle) + "\npatrolminhp=" + std::to_string(minHealth)
        + "\nbasedistrict=" + std::to_string(baseDistrict) + "\ncaravan=" + std::to_string(caravans)
        + "\ncaravanmoney=" + std::to_string(caravanMoney) + "\npatrols=" + std::to_string(patrols)
        + "\nlastdistrict=" + std::to_string(lastDistrict) + "\nlastminutes="
        + std::to_string(lastMinutes) + "\nrobbed=" + std::to_string(robbed) + "\n";
}

} // namespace quor::practice
