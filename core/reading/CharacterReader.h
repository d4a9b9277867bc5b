#pragma once

#include "reading/Character.h"

#include <QString>

#include <functional>

namespace quor {

class Operator;

// The readers of the character's values. Each reads the current page text (held by
// reference: the page driver replaces it on every copy), overwrites its fields of the
// Character and, in developer mode, posts one history line with what it read. A reader
// never loads a page; a value the page does not show becomes the reader's fallback.
//
// Percentages when a maximum reads as 0 (game pages are not expected to show it):
// - HPPercent is 0. The fight gate then blocks the fight and waits, rereading the page
//   every few minutes, instead of fighting on a health it cannot know; the healing
//   step may drink a drink the character owns (it buys none because of the health).
// - PetHPPercent is 100. The pet's percentage only decides feeding, and feeding
//   needs a threshold above the percentage (thresholds go up to 100): no food is spent.
class CharacterReader {
public:
    CharacterReader(const QString &pageText, Character &character, Operator &op,
        std::function<bool()> developerMode);

    void GetGold();
    void GetCrystals();
    void GetHP();
    void GetTonus();
    void GetAnimalHP();
    void GetMed();
    void GetStars();
    void GetWhiteTooths();
    void GetNick();
    void GetRozick();
    void GetLevel();
    void GetMyCharacteristic();

    // How many occurrences of searchVar (overlapping ones included) begin before the
    // first occurrence of stopVar; 0 when stopVar is absent.
    int GetIndex(const QString &searchVar, const QString &stopVar) const;

private:
    void postDeveloperLine(const QString &line);

    const QString &m_pageText;
    Character &m_character;
    Operator &m_operator;
    std::function<bool()> m_developerMode;
};

} // namespace quor
