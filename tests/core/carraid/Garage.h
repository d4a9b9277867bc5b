#pragma once

#include "BotHarness.h"

#include <QString>

namespace quor::test {

// The taxi stand of the fake game on a raid day, in the serialized form of the game's
// pages: the Arbat's stand with the points, the bonus, the car, the trip button or the
// running trip, the choice of another car; the car's page with the refuel button. Every
// click changes the stand as the game would, so a test runs a visit and looks at the
// stand and the bot afterwards.
class Garage {
public:
    explicit Garage(BotHarness &harness);

    // The stand as the game shows it.
    bool bonusTaken = false; // the bonus button is disabled
    bool pointsShown = true;
    QString points = QStringLiteral("40");
    bool dayOver = false; // neither a trip button nor a running trip
    bool tripRunning = false;
    QString tripSeconds = QStringLiteral("1200"); // the running trip's timer
    bool otherCarOffered = true; // "Выбрать другую тачку"
    int cars = 5; // the cars to choose from (links 1 … cars after the car's own link)
    // What a click on the trip button meets.
    bool tankEmpty = false;
    bool tripRefused = false; // neither a trip nor an empty tank
    // What the refuel button does: fills the tank, or says why not.
    bool refuelFills = true;
    // "Бак заполнен до верха!" for another car than the one chosen: the tank stays empty.
    bool refuelsAnotherCar = false;

    // What the bot did.
    int bonusClicks = 0;
    int tripClicks = 0;
    int choices = 0; // the choice opened
    int chosenCar = 0; // 0: none chosen
    int refuels = 0;

    static QString url(const char *path);
    // The character page with the raid day's taxi (a link to the Arbat), as the
    // refresh of a pass leaves it.
    void showCharacterPage();

private:
    QString stand(const QString &notice = {}) const;
    QString carPage(const QString &notice = {}) const;

    BotHarness &h;
    bool m_choosing = false;
};

} // namespace quor::test
