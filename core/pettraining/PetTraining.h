#pragma once

#include "context/BotContext.h"
#include "cycle/PassLadder.h"

#include <QString>

#include <array>

namespace quor {

class Timers;

// Pet training (step 14 of the pass): on the chosen pet's training page (`PetN`, the
// pet's "petarena/train" button on the character page), reads the prices of the skills
// in use and trains the first one the money allows while keeping `TrainPetLeftMoney`;
// then waits for `AllowTrainPetTimer` (60 s after a training, the time the game shows
// when the pet rests or lies in a coma, one hour when that time cannot be read) before it
// tries again. Every start allows a training at once.
class PetTraining {
public:
    static inline const QString TimerName = QStringLiteral("AllowTrainPetTimer");

    // The skills in the order they are tried.
    enum Skill { Targeting, Devotion, Solidity, SkillCount };

    explicit PetTraining(BotContext &ctx);

    void addTo(PassLadder &ladder);
    // What every start resets: a training is allowed, the timer is off.
    void resetForRun();

    StepResult step();
    // Reads the prices of the skills in use from the loaded training page and sets
    // PetTrainMinPrice (55 000 when none is read).
    void CheckPriceForTrainPet();

    // The seconds after the marker's first timer attribute ("…mer=" then a quoted
    // number), as milliseconds; one hour when they are not a number.
    static int remainingMs(const QString &pageText, const QString &marker, QString *text = nullptr);
    // A skill's price on the training page: after the skill's "…</B><SPAN", the text
    // that follows the first '>' right after "iki", up to the next '<', thousands marks
    // removed; 55 000 when it is no number.
    static int skillPrice(const QString &pageText, Skill skill);

    bool PetTrainAllowed = false;
    int PetTrainMinPrice = 0;
    std::array<int, SkillCount> prices {}; // PetTargetingPrice, PetDevotionPrice, PetSolidityPrice

private:
    bool skillOn(int skill) const;
    // Arms AllowTrainPetTimer: no training until it fires.
    void arm(int ms);
    // The pet rests or lies in a coma: its time becomes the cooldown.
    void waitFor(const QString &marker, const QString &message, const QString &developerLine);

    BotContext &m_ctx;
    Timers &m_timers;
};

} // namespace quor
