#pragma once

#include "BotHarness.h"

#include <QString>
#include <QStringList>

namespace quor::test {

// The thimble man's corner of the fake game, in the serialized form of the game's
// pages: the character page with stars, white teeth and the ticket; the square, the
// Arbat and the shop with the two tickets; the metro with the day's meetings; Моня's
// page with the two games, the guesses and the ore guessed. Every click changes the
// world as the game would (money, stars, teeth, tickets, meetings), so a test runs the
// bot's steps and looks at the world and the requests afterwards.
class MonyaWorld {
public:
    explicit MonyaWorld(BotHarness &harness);

    // The values the game holds.
    int gold = 5000;
    int level = 7;
    int stars = 0;
    int teeth = 0;
    int tickets = 0;
    int meetings = 3; // free meetings left today
    bool countdown = false; // the character page's title starts with a countdown
    // Each nine-thimble game has three guesses; a hit finds this much ore. Which guesses
    // hit: the thimbles listed here (all miss when empty).
    int orePerHit = 4;
    QList<int> hitThimbles { 0, 1, 2, 3, 4, 5, 6, 7, 8 };

    // Моня's state: seated with him (the game sends every page to him), the game's
    // guesses left (−1: no game in progress) and the ore guessed in it.
    bool seated = false;
    int guessesLeft = -1;
    int guessed = 0;

    int gamesStarted = 0;
    QStringList bought; // "star", "tooth"

    // The character page as the pass sees it.
    void showCharacterPage();
    // Starts a nine-thimble game in progress with its guesses (as a pass would find it).
    void gameInProgress(int guesses);

    QString characterPage() const;
    QString monyaPage(const QString &notice = {}) const;
    QString metroPage(const QString &notice = {}) const;

    static QString url(const char *path);

private:
    QString frame(const QString &title, const QString &body) const;

    BotHarness &h;
};

} // namespace quor::test
