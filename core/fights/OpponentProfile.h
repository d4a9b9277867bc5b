#pragma once

#include <QString>

#include <array>

namespace quor {

struct Character;
struct Settings;

// An opponent as read from a game page: nick, clan ("0" for none), level and the seven
// characteristics (-1 when unreadable), with the texts they were converted from.
struct OpponentProfile {
    static constexpr int Stats = 7; // health, strength, dexterity, stamina, cunning,
                                    // attentiveness, charisma

    QString Nick;
    QString Clan = QStringLiteral("0");
    int Level = -1;
    std::array<int, Stats> Characteristics { -1, -1, -1, -1, -1, -1, -1 };
    QString LevelText;
    std::array<QString, Stats> CharacteristicTexts;

    int HP() const { return Characteristics[0]; }
    int Charisma() const { return Characteristics[6]; }
    // The six characteristics without charisma, added up (as the own sum is).
    qint64 Sum() const;
    // The level or a characteristic could not be read.
    bool unreadable() const;
};

// The labels of the seven characteristics, in the profile's order.
const std::array<QString, OpponentProfile::Stats> &characteristicNames();

// The developer-mode line of a read profile: "$Ник: …; Клан: …; Уровень: …" and each
// characteristic as "; Здоровье: …" up to "; Харизма: …", as the texts were read.
QString DeveloperLine(const OpponentProfile &profile);

// The alley form of an opponent: nick, clan and level from the block "fighter2", the
// characteristics by ReadCharacteristics.
OpponentProfile ReadOpponentProfile(const QString &pageText);
// The seven characteristics from the second occurrence of each label (the first one is
// the own character's); -1 where the label does not occur twice or the value is no
// number. Fills Characteristics and CharacteristicTexts.
void ReadCharacteristics(const QString &pageText, OpponentProfile &profile);

// The level within from ... to, and either every characteristic within its limits or,
// with the sum test on, the own sum (without charisma) above the opponent's by at least
// SearchOnSumCharacteristicsValue.
bool IsSuitable(const OpponentProfile &profile, int from, int to, const Settings &settings,
    const Character &own);

} // namespace quor
