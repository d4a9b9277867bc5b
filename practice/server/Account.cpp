/*
 * Turns a Characteristic into its displayed name or its key. Both tables follow the enum's order,
 * and being static they stay valid behind the returned references.
 */
#include "server/Account.h"

namespace quor::practice {

const std::array<const char *, CharacteristicCount> &characteristicNames()
{
    static const std::array<const char *, CharacteristicCount> names { "Здоровье", "Сила",
        "Ловкость", "Выносливость", "Хитрость", "Внимательность", "Харизма" };
    return names;
}

const std::array<const char *, CharacteristicCount> &characteristicKeys()
{
    static const std::array<const char *, CharacteristicCount> keys { "health", "strength",
        "dexterity", "stamina", "cunning", "attentiveness", "charisma" };
    return keys;
}

} // namespace quor::practice
