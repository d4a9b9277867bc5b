#pragma once

#include "context/BotContext.h"
#include "cycle/PassLadder.h"

#include <QString>

namespace quor {

class ElementActions;
class Operator;
class PageDriver;
class RunControl;
class Timers;
struct CarRaidCheck;
struct Settings;

// Car raids: on a raid day (the page driver's RaidDay, set by a page showing "taxi.jpg")
// the character's car goes on trips that earn points. A raid is due when the day lasts,
// `BombCar` is on and `BombAllowed` is set; the pass asks at its step 6 and every long
// wait asks through BotState::carRaid. A visit collects the bonus, reads the points,
// chooses a car, refuels when the tank is empty, sends the car and arms `BombCarTimer`
// for the trip's end; the timer allows the next visit. Every start allows one at once.
class CarRaid {
public:
    static inline const QString TimerName = QStringLiteral("BombCarTimer");

    explicit CarRaid(BotContext &ctx);

    void addTo(PassLadder &ladder);
    // Makes the long waits' raid check this one.
    void fill(CarRaidCheck &check);
    // What every start resets: a visit is allowed.
    void resetForRun();

    // A raid is due: the raid day, the option and no trip running nor retry pending.
    bool CheckBombCar() const;
    // One visit to the taxi stand; the caller starts the next pass (EndOfRun: Stop).
    StepResult GoToBombCar();

    bool BombAllowed = false;

private:
    enum class Visit { Again, Done, Stopped };

    StepResult step();
    Visit visit();
    // Chooses the car of BombCarSelect when the option is on and the stand offers it;
    // false when Stop was pressed.
    bool chooseCar();
    // Refuelling after an empty tank; Again when the tank is full now.
    Visit refuel();
    void refuelFailed(); // the retry in about 30 minutes
    // Arms BombCarTimer: no visit until it fires.
    void arm(int ms);
    // No more visits until the next start.
    void giveUp(const QString &message);

    BotContext &m_ctx;
};

} // namespace quor
