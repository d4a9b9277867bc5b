#pragma once

#include <optional>
#include <random>
#include <string>

namespace quor::practice {

struct Account;

// The quests and the wheel of Кубович, for the player. A quest is a row of steps; each
// step costs tonus, and the last one pays the quest's reward, after which the next quest
// follows. The tonus grows back with game time, and once a game day it may be restored to
// full for ore. Кубович gives one free spin of his wheel a game day; further spins cost
// ore.
struct QuestState {
    static constexpr long long RestoreOre = 10;
    static constexpr long long SpinOre = 20;

    int tonus = 100;
    int maxTonus = 100;
    int stepTonus = 10; // what a quest step costs
    int questSteps = 5; // steps of a quest
    int stepsDone = 0; // of the quest in hand
    long long reward = 300; // coins a finished quest pays
    int tonusPerHour = 60; // tonus that grows back in a game hour
    double settledAt = -1; // game time up to which the tonus has grown back

    int steps = 0; // steps made
    int quests = 0; // quests finished
    long long restoredDay = -1; // the game day of the last restore
    int restores = 0;
    long long spunDay = -1; // the game day of the last free spin
    int spins = 0; // spins of the wheel, free or paid

    // The tonus grown back up to `now`.
    void settle(double now);
    int percent() const { return stepsDone * 100 / questSteps; }
    bool finished() const { return stepsDone >= questSteps; }
    // Starts the next quest when the one in hand is finished.
    void nextQuest();
    // A quest step; an error text when the tonus does not suffice.
    std::optional<std::string> step(Account &player);
    bool restoreOffered(double now) const;
    // The tonus restored for ore; an error text when it cannot be.
    std::optional<std::string> restore(Account &player, double now);
    bool freeSpin(double now) const;
    // A spin of the wheel (free or paid); what it won, or why it did not turn.
    std::string spin(Account &player, double now);

    // Keys: tonus, maxtonus, questtonus, queststeps, questdone, questreward,
    // tonusperhour, tonusrestored (0/1: today's restore used), wheelspun (0/1: today's
    // free spin used).
    std::optional<std::string> apply(const std::string &key, const std::string &value, double now);
    std::string describe(double now) const;

private:
    std::mt19937 m_random { 20261215 };
};

} // namespace quor::practice
