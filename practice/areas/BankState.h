#pragma once

#include <optional>
#include <string>

namespace quor::practice {

struct Account;

// The bank on the Arbat and the factory's nano-workshop, for the player. The bank sells
// ore at `OrePrice` coins a unit, only to a holder of its certificate, which the shop
// "Березка" sells for `certificatePrice` stars or white teeth. The workshop takes
// `BatchMoney` coins and `BatchOre` ore and after `processingTime` game seconds yields
// `BatchPetriki` nano-petriki.
struct BankState {
    static constexpr long long OrePrice = 750;
    static constexpr long long BatchMoney = 500;
    static constexpr long long BatchOre = 5;
    static constexpr long long BatchPetriki = 10;

    bool certificate = false;
    long long certificatePrice = 4;
    long long petriki = 0;
    long long processingTime = 3600;
    double processingUntil = -1; // game time the running batch ends; -1 none

    // A batch that has run out yields its petriki.
    void catchUp(double now);
    bool processing(double now) const { return processingUntil > now; }
    long long processingLeft(double now) const;

    // Starts a batch paid from the player; an error text when it cannot start.
    std::optional<std::string> startProcessing(Account &player, double now);
    // Buys `amount` (as typed) ore; the text the bank shows.
    std::string buyOre(Account &player, const std::string &amount);

    // Keys: certificate (0/1), certificateprice, petriki, petrikitime (game seconds a batch
    // takes), processing (a batch runs N more game seconds).
    std::optional<std::string> apply(const std::string &key, const std::string &value, double now);
    // The values of the keys, and processingleft (game seconds of the running batch).
    std::string describe(double now) const;
};

} // namespace quor::practice
