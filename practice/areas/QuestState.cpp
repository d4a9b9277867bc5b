/*
 * Keeps the tonus, the quest progress and the daily limits of the restore and the wheel. The tonus
 * is not ticked by a timer: settle() adds what has grown since settledAt, so it has to run before
 * step() or anything else that reads the tonus. The restore and the free spin each remember the
 * game day of their last use and compare it with the current one. Refusals come back as texts for
 * the player, while apply() and describe() exchange the same state as key=value settings.
 */
#include "areas/QuestState.h"

#include "server/Account.h"
#include "server/KeyValues.h"

#include <algorithm>
#include <cmath>

namespace quor::practice {

namespace {

// Days are counted from game time 0, so 90000 seconds fall in day 1; a daily limit renews at the
// day's boundary, not 24 hours after its use.
long long gameDay(double now)
{
    return static_cast<long long>(std::floor(now / 86400.0));
}

} // namespace

void QuestState::settle(double now)
{
    // Time spent with a full tonus or without growth must not be credited later, so the count
    // restarts at now; a negative settledAt means nothing has been counted yet.
    if (settledAt < 0 || tonus >= maxTonus || tonusPerHour <= 0) {
        settledAt = now;
        return;
    }
    const double perPoint = 3600.0 / tonusPerHour;
    const long long grown = static_cast<long long>((now - settledAt) / perPoint);
    // Returning without moving settledAt keeps the part of a point already grown, so frequent
    // calls lose nothing.
    if (grown <= 0)
        return;
    tonus = static_cast<int>(std::min<long long>(maxTonus, tonus + grown));
    // Moves on by whole points only: at 60 an hour a point takes 60 seconds, so after 150 seconds
    // 2 points are added and 30 seconds stay counted. Once full, the remainder is dropped.
    settledAt = tonus >= maxTonus ? now : settledAt + double(grown) * perPoint;
}

void QuestState::nextQuest()
{
    if (finished())
        stepsDone = 0;
}

std::optional<std::string> QuestState::step(Account &player)
{
    // A finished quest keeps its full progress until here or until the panel is opened; this
    // happens before the tonus check, so even a refused step may start the next quest.
    nextQuest();
    if (tonus < stepTonus)
        return std::string("Не хватает тонуса.");
    tonus -= stepTonus;
    ++stepsDone;
    ++steps;
    if (finished()) {
        player.money += reward;
        ++quests;
    }
    return std::nullopt;
}

bool QuestState::restoreOffered(double now) const
{
    return restoredDay != gameDay(now);
}

std::optional<std::string> QuestState::restore(Account &player, double now)
{
    if (!restoreOffered(now))
        return std::string("Сегодня тонус уже восстанавливали.");
    if (player.ore < RestoreOre)
        return std::string("Не хватает руды.");
    player.ore -= RestoreOre;
    tonus = maxTonus;
    // Growth counts from the restore, so time from before it adds nothing once tonus is spent
    // again.
    settledAt = now;
    restoredDay = gameDay(now);
    ++restores;
    return std::nullopt;
}

bool QuestState::freeSpin(double now) const
{
    return spunDay != gameDay(now);
}

std::string QuestState::spin(Account &player, double now)
{
    if (freeSpin(now)) {
        spunDay = gameDay(now);
    } else {
        if (player.ore < SpinOre)
            return "Не хватает руды.";
        player.ore -= SpinOre;
    }
    ++spins;
    // A roll of 1 to 4 pays 100 to 400 coins; 5 and 6 pay 2 and 3 ore.
    const int roll = std::uniform_int_distribution<int>(1, 6)(m_random);
    if (roll <= 4) {
        const long long money = 100LL * roll;
        player.money += money;
        return "Приз: " + std::to_string(money) + " монет.";
    }
    player.ore += roll - 3;
    return "Приз: " + std::to_string(roll - 3) + " руды.";
}

std::optional<std::string> QuestState::apply(
    const std::string &key, const std::string &value, double now)
{
    const auto number = [&](long long low, long long high, auto &field) -> std::string {
        long long n = 0;
        if (!wholeNumber(value, low, high, n))
            return key + " must be a whole number from " + std::to_string(low) + " to "
                + std::to_string(high);
        field = static_cast<std::remove_reference_t<decltype(field)>>(n);
        return std::string();
    };
    // On marks the current game day as used; off stores -1, which matches no day from game time 0
    // on.
    const auto today = [&](long long &day) -> std::string {
        const std::optional<bool> on = onOff(value);
        if (!on)
            return key + " must be 0 or 1";
        day = *on ? gameDay(now) : -1;
        return std::string();
    };
    if (key == "tonus") {
        settledAt = now;
        return number(0, 100000, tonus);
    }
    if (key == "maxtonus")
        return number(1, 100000, maxTonus);
    if (key == "questtonus")
        return number(0, 100000, stepTonus);
    // At least 1, because percent() divides by it.
    if (key == "queststeps")
        return number(1, 100, questSteps);
    if (key == "questdone")
        return number(0, 100, stepsDone);
    if (key == "questreward")
        return number(0, 1'000'000'000, reward);
    if (key == "tonusperhour")
        return number(0, 100000, tonusPerHour);
    if (key == "tonusrestored")
        return today(restoredDay);
    if (key == "wheelspun")
        return today(spunDay);
    return std::nullopt;
}

std::string QuestState::describe(double now) const
{
    // The last four values are running totals that apply() does not accept as keys.
    return "tonus=" + std::to_string(tonus) + "\nmaxtonus=" + std::to_string(maxTonus)
        + "\nquesttonus=" + std::to_string(stepTonus) + "\nqueststeps=" + std::to_string(questSteps)
        + "\nquestdone=" + std::to_string(stepsDone) + "\nquestreward=" + std::to_string(reward)
        + "\ntonusperhour=" + std::to_string(tonusPerHour) + "\ntonusrestored="
        + (restoreOffered(now) ? "0" : "1") + "\nwheelspun=" + (freeSpin(now) ? "0" : "1")
        + "\nqueststepsmade=" + std::to_string(steps) + "\nquestsfinished=" + std::to_string(quests)
        + "\ntonusrestores=" + std::to_string(restores) + "\nwheelspins=" + std::to_string(spins)
        + "\n";
}

} // namespace quor::practice
