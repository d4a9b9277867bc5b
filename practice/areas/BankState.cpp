/*
 * Keeps the certificate, the petriki and at most one batch, and moves coins and ore on the Account
 * passed in. No timer runs: a batch is an end time, and catchUp turns it into petriki once a
 * caller's `now` has reached it. startProcessing therefore catches up before it decides, and code
 * that reads petriki directly must do so too.
 */
#include "areas/BankState.h"

#include "server/Account.h"
#include "server/KeyValues.h"

#include <cmath>

namespace quor::practice {

void BankState::catchUp(double now)
{
    // The end time itself counts as finished, matching the strict comparison in processing().
    // Setting -1 keeps a second call from paying the batch again.
    if (processingUntil >= 0 && processingUntil <= now) {
        petriki += BatchPetriki;
        processingUntil = -1;
    }
}

long long BankState::processingLeft(double now) const
{
    // Rounded up, so 0.2 seconds left still reads 1 and 0 means no batch runs.
    return processing(now) ? static_cast<long long>(std::ceil(processingUntil - now)) : 0;
}

std::optional<std::string> BankState::startProcessing(Account &player, double now)
{
    // Without this, a finished batch would be overwritten by the new end time and its petriki
    // lost.
    catchUp(now);
    if (processing(now))
        return "Переработка уже идет.";
    if (player.money < BatchMoney)
        return "Не хватает денег.";
    if (player.ore < BatchOre)
        return "Не хватает руды.";
    player.money -= BatchMoney;
    player.ore -= BatchOre;
    processingUntil = now + static_cast<double>(processingTime);
    return std::nullopt;
}

std::string BankState::buyOre(Account &player, const std::string &amount)
{
    if (!certificate)
        return "Руду продаем только владельцам сертификата.";
    long long units = 0;
    if (!wholeNumber(amount, 1, 1'000'000'000, units))
        return "Укажите количество руды.";
    // Whole division rounds down: 2000 coins / 750 allow 2 units, so 3 are refused.
    if (units > player.money / OrePrice)
        return "Не хватает денег.";
    player.money -= units * OrePrice;
    player.ore += units;
    return "Куплено руды: " + std::to_string(units);
}

std::optional<std::string> BankState::apply(
    const std::string &key, const std::string &value, double now)
{
    long long n = 0;
    const auto number = [&](long long low, long long high) -> std::optional<std::string> {
        if (!wholeNumber(value, low, high, n))
            return key + " must be a whole number from " + std::to_string(low) + " to "
                + std::to_string(high);
        return std::nullopt;
    };
    if (key == "certificate") {
        const std::optional<bool> on = onOff(value);
        if (!on)
            return key + " must be 0 or 1";
        certificate = *on;
        return std::string();
    }
    if (key == "certificateprice" || key == "petriki" || key == "petrikitime"
        || key == "processing") {
        // On success the lambda has left the parsed value in n, which the branches below store.
        if (auto error = number(key == "certificateprice" ? 1 : 0, 2'000'000'000))
            return error;
        if (key == "certificateprice")
            certificatePrice = n;
        else if (key == "petriki")
            petriki = n;
        else if (key == "petrikitime")
            processingTime = n;
        else
            processingUntil = n > 0 ? now + static_cast<double>(n) : -1;
        return std::string();
    }
    return std::nullopt;
}

std::string BankState::describe(double now) const
{
    // Catching up a copy lets a const call report a finished batch's petriki.
    BankState caughtUp = *this;
    caughtUp.catchUp(now);
    return "certificate=" + std::string(certificate ? "1" : "0") + "\ncertificateprice="
        + std::to_string(certificatePrice) + "\npetriki=" + std::to_string(caughtUp.petriki)
        + "\npetrikitime=" + std::to_string(processingTime)
        + "\nprocessingleft=" + std::to_string(processingLeft(now)) + "\n";
}

} // namespace quor::practice
