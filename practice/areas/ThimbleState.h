#pragma once

#include <array>
#include <optional>
#include <random>
#include <string>

namespace quor::practice {

struct Account;

// The thimble man Моня in the metro and the shop's tickets to him, for the player: the
// stars and white teeth (the currencies a ticket costs), the tickets owned, the free
// meetings of the game day, and the game at his table. A meeting seats the player at
// Моня's table until he leaves; meanwhile every page of the game leads to Моня. There
// he plays the two-thimble game (500 coins, one guess) or the nine-thimble game (1500
// coins, three guesses); every guess under which ore lies wins `orePerHit` ore.
struct ThimbleState {
    static constexpr long long TwoGame = 500;
    static constexpr long long NineGame = 1500;
    static constexpr int NineGuesses = 3;

    long long stars = 0;
    long long teeth = 0;
    int tickets = 0;
    int meetingsPerDay = 3;
    int hits
        = 3; // thimbles of the nine that hide ore (the two-thimble game: one, none at 0, both at 9)
    long long orePerHit = 1;

    // The meetings used on the game day `usedDay` (days since the epoch, game time).
    long long usedDay = -1;
    int used = 0;

    bool seated = false;
    int thimbles = 0; // the game in progress: 2 or 9; 0 none
    int guessesLeft = 0;
    long long guessed = 0; // ore guessed in the last game
    std::array<bool, 9> ore {}; // where the ore lies
    std::array<bool, 9> open {}; // the thimbles lifted

    int meetingsLeft(double now) const;
    // A meeting: a free one, else a ticket; false when neither is left.
    bool sit(double now);
    // Starts a game of 2 or 9 thimbles, paid from the player's money; an error text when
    // it cannot begin.
    std::optional<std::string> play(Account &player, int kind);
    // Lifts thimble n; its ore goes to the player.
    void guess(Account &player, int n);
    void leave();
    bool playing() const { return thimbles != 0 && guessesLeft > 0; }

    // Keys: stars, teeth, tickets, meetings (a day), meetingsleft (today's, now),
    // thimblehits (0 … 9), thimbleore.
    std::optional<std::string> apply(const std::string &key, const std::string &value, double now);
    std::string describe(double now) const;

private:
    std::mt19937 m_random { 20261214 };
};

} // namespace quor::practice
