/*
 * Heals the player and the pet, and turns the care settings from text into fields and back. A
 * drink or a food adds hit points up to the maximum; taking the item out of the owned counts is
 * not done here. apply() reads one key at a time and describe() writes the fields back under the
 * same keys, while the pets' rest and coma live in the shared cooldowns.
 */
#include "areas/CareState.h"

#include "server/Account.h"
#include "server/Cooldowns.h"
#include "server/KeyValues.h"

#include <algorithm>

namespace quor::practice {

void CareState::drink(Account &player, Drink drink)
{
    // Integer division rounds down: with a maximum of 100 the syrup adds 33.
    const int gain = drink == Mixture ? player.maxHp : player.maxHp / 3;
    player.hp = std::min(player.maxHp, player.hp + gain);
}

void CareState::feed(Food food)
{
    const int gain = food == Food100 ? petMaxHp : petMaxHp / 2;
    petHp = std::min(petMaxHp, petHp + gain);
}

// No value means the key is not one of these, an empty string that it was set, and other text is
// the error.
std::optional<std::string> CareState::apply(
    const std::string &key, const std::string &value, Cooldowns &cooldowns, double now)
{
    long long n = 0;
    const auto number = [&](long long low, long long high, auto &field) -> std::string {
        if (!wholeNumber(value, low, high, n))
            return key + " must be a whole number from " + std::to_string(low) + " to "
                + std::to_string(high);
        // The limits passed below fit each field's type, so the cast loses nothing.
        field = static_cast<std::remove_reference_t<decltype(field)>>(n);
        return {};
    };
    if (key == "mixtures")
        return number(0, 1000, drinks[Mixture]);
    if (key == "syrups")
        return number(0, 1000, drinks[Syrup]);
    if (key == "food50")
        return number(0, 1000, foods[Food50]);
    if (key == "food100")
        return number(0, 1000, foods[Food100]);
    if (key == "pets")
        return number(0, 3, pets);
    if (key == "pethp")
        return number(0, 1000000, petHp);
    if (key == "petmaxhp")
        return number(1, 1000000, petMaxHp);
    if (key == "petresttime")
        return number(0, 7 * 86400, petRestSeconds);
    if (key == "petrest" || key == "petcoma") {
        if (!wholeNumber(value, 0, 7 * 86400, n))
            return key + " must be a whole number of game seconds from 0 to 604800";
        cooldowns.start(key, double(n), now);
        return std::string();
    }
    return std::nullopt;
}

std::string CareState::describe() const
{
    return "mixtures=" + std::to_string(drinks[Mixture])
        + "\nsyrups=" + std::to_string(drinks[Syrup]) + "\nfood50=" + std::to_string(foods[Food50])
        + "\nfood100=" + std::to_string(foods[Food100]) + "\npets=" + std::to_string(pets)
        + "\npethp=" + std::to_string(petHp) + "\npetmaxhp=" + std::to_string(petMaxHp)
        + "\npetresttime=" + std::to_string(petRestSeconds) + "\n";
}

} // namespace quor::practice
