#pragma once

#include <QString>

namespace quor {

// The character's values as last read from the game's pages. One record for the
// program's run: a field changes only when its reader runs (CharacterReader), nothing
// clears it between passes or runs. Integers are signed 32-bit; a value that could not
// be read holds its reader's fallback (-1, or -100 for Wanted).
struct Character {
    int Gold = 0; // coins
    int Ore = 0; // ore ("Руды")
    int CurrentHP = 0;
    int MaxHP = 0;
    double HPPercent = 0.0; // CurrentHP / (MaxHP / 100); 0 when MaxHP reads 0
    int Tonus = 0;
    int PetCurrentHP = 0;
    int PetMaxHP = 0;
    // PetCurrentHP / (PetMaxHP / 100); 100 when PetMaxHP reads 0; NoPetShown when the
    // page has no pet block.
    double PetHPPercent = 0.0;
    int Honey = 0; // honey ("Меда")
    int Stars = 0;
    int WhiteTeeth = 0;
    QString CharacterNick; // the character's own nickname, as shown next to the avatar
    int Wanted = 0; // wanted level ("Розыск")
    int CharacterLevel = 0;
    int StatHealth = 0; // "Здоровье"
    int StatStrength = 0; // "Сила"
    int StatDexterity = 0; // "Ловкость"
    int StatStamina = 0; // "Выносливость"
    int StatCunning = 0; // "Хитрость"
    int StatAttentiveness = 0; // "Внимательность"
    int StatCharisma = 0; // "Харизма"
    int StatSum = 0; // the first six added up: charisma is not part of the sum

    // PetHPPercent when the page shows no pet: above every feeding threshold.
    static constexpr double NoPetShown = 1111.0;
};

} // namespace quor
