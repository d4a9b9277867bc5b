#pragma once

#include "cycle/PassLadder.h"
#include "context/BotContext.h"

#include <QString>

namespace quor {

// The two steps of every pass that keep the character and its pet fit, on the character
// page the pass has loaded:
//  9 healing: buys the mixture and the syrup when they have run out (`BuyHPBottles`),
//    drinks them when the health is below their percentages;
// 10 pet food: buys the +50% and +100% foods when they have run out (`BuyForage`, for
//    the foods in use, paid in ore), feeds them when the pet's health is below theirs.
// A purchase ends the pass (the next pass sees the shop's goods on the character page);
// drinking and feeding let the pass go on. Nothing is kept between passes.
class Healing {
public:
    explicit Healing(BotContext &ctx);

    void addTo(PassLadder &ladder);

    StepResult healingStep();
    StepResult petStep();

    // The food's identifier: the first argument of the call its button makes, i.e. from
    // the picture's name on, after the first "(" up to the next ",".
    static QString foodIdentifier(const QString &pageText, const QString &picture);

private:
    // Gives one food: its button, then the game's confirmation. False when Stop ended it.
    bool feed(const QString &picture, const QString &message);

    BotContext &m_ctx;
};

} // namespace quor
