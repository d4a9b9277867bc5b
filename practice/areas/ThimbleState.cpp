/*
 * Runs the thimble table: sit() takes a seat for one of the day's meetings or a ticket, play()
 * charges for a game and hides the ore, guess() opens thimbles and pays at once, and leave() ends
 * both the game and the seat. The order matters, since play() refuses without a seat and guess()
 * ignores calls outside a game. The meetings used are stored with their game day, so a new day
 * needs no reset by a timer. apply() can fix how much ore is hidden and what each find pays.
 */
#include "areas/ThimbleState.h"

#include "server/Account.h"
#include "server/KeyValues.h"

#include <algorithm>
#include <cmath>

namespace quor::practice {

namespace {

long long gameDay(double now)
{
    return static_cast<long long>(std::floor(now / 86400.0));
}

} // namespace

int ThimbleState::meetingsLeft(double now) const
{
    // A count from another day reads as 0 without being changed, since sit() clears it. The result
    // is held at 0 because the daily number may be set below what was already used.
    const int usedToday = usedDay == gameDay(now) ? used : 0;
    return std::max(0, meetingsPerDay - usedToday);
}

bool ThimbleState::sit(double now)
{
    // Sitting down again while seated costs nothing; otherwise the day's meetings go first and
    // tickets only after them.
    if (seated)
        return true;
    if (meetingsLeft(now) > 0) {
        if (usedDay != gameDay(now)) {
            usedDay = gameDay(now);
            used = 0;
        }
        ++used;
    } else if (tickets > 0) {
        --tickets;
    } else {
        return false;
    }
    seated = true;
    return true;
}

std::optional<std::string> ThimbleState::play(Account &player, int kind)
{
    if (!seated)
        return std::string("Сначала сядьте за стол.");
    if (playing())
        return std::string("Игра уже идет.");
    // Any kind other than 9 is priced as the small game. The kind is also the number of thimbles,
    // so it must not exceed the nine places.
    const long long price = kind == 9 ? NineGame : TwoGame;
    if (player.money < price)
        return std::string("Не хватает денег на игру.");
    player.money -= price;
    thimbles = kind;
    guessesLeft = kind == 9 ? NineGuesses : 1;
    guessed = 0;
    open.fill(false);
    ore.fill(false);
    // The nine-thimble game hides exactly hits pieces. The small game maps the same setting to 0
    // for 0, 2 for 9 and 1 for anything between.
    const int hidden = kind == 9 ? hits : (hits == 0 ? 0 : hits == 9 ? 2 : 1);
    std::array<int, 9> places { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    // Only the first kind places are shuffled, so a game with 2 thimbles uses just 0 and 1. Taking
    // the first hidden entries then gives distinct places: with 3 hidden and an order starting 4,
    // 0, 7, the ore lies under those three.
    std::shuffle(places.begin(), places.begin() + kind, m_random);
    for (int i = 0; i < hidden && i < kind; ++i)
        ore[size_t(places[size_t(i)])] = true;
    return std::nullopt;
}

void ThimbleState::guess(Account &player, int n)
{
    // A thimble already open or outside the game is ignored and costs no guess.
    if (!playing() || n < 0 || n >= thimbles || open[size_t(n)])
        return;
    open[size_t(n)] = true;
    --guessesLeft;
    if (ore[size_t(n)]) {
        guessed += orePerHit;
        player.ore += orePerHit;
    }
}

void ThimbleState::leave()
{
    // The price is not returned, and sitting down again takes another meeting or ticket.
    seated = false;
    thimbles = 0;
    guessesLeft = 0;
}

std::optional<std::string> ThimbleState::apply(
    const std::string &key, const std::string &value, double now)
{
    long long n = 0;
    // Here nullopt means the number was read into n, whereas from apply() itself it means an
    // unknown key.
    const auto number = [&](long long low, long long high) -> std::optional<std::string> {
        if (!wholeNumber(value, low, high, n))
            return key + " must be a whole number from " + std::to_string(low) + " to "
                + std::to_string(high);
        return std::nullopt;
    };
    constexpr long long big = 2'000'000'000;
    if (key == "stars" || key == "teeth") {
        if (auto error = number(0, big))
            return error;
        (key == "stars" ? stars : teeth) = n;
        return std::string();
    }
    if (key == "tickets" || key == "meetings" || key == "meetingsleft" || key == "thimblehits") {
        if (auto error = number(0, key == "thimblehits" ? 9 : 1000))
            return error;
        if (key == "tickets")
            tickets = int(n);
        else if (key == "meetings")
            meetingsPerDay = int(n);
        else if (key == "thimblehits")
            hits = int(n);
        else {
            usedDay = gameDay(now);
            // Stored as meetings used: with 20 a day, 5 left become 15 used. Asking for more than
            // the daily number leaves just that number.
            used = std::max(0, meetingsPerDay - int(n));
        }
        return std::string();
    }
    if (key == "thimbleore") {
        if (auto error = number(0, 1'000'000))
            return error;
        orePerHit = n;
        return std::string();
    }
    return std::nullopt;
}

std::string ThimbleState::describe(double now) const
{
    return "stars=" + std::to_string(stars) + "\nteeth=" + std::to_string(teeth)
        + "\ntickets=" + std::to_string(tickets) + "\nmeetings=" + std::to_string(meetingsPerDay)
        + "\nmeetingsleft=" + std::to_string(meetingsLeft(now))
        + "\nthimblehits=" + std::to_string(hits) + "\nthimbleore=" + std::to_string(orePerHit)
        + "\nmonyaseated=" + (seated ? "1" : "0") + "\n";
}

} // namespace quor::practice
