#pragma once

#include "cycle/PassLadder.h"
#include "context/BotContext.h"

#include <QString>

namespace quor {

// The bank's ore purchase (step 19 of the pass): from level 4, with `BuyRygInBank` on
// and more money than `AmountBuyRygInBank`, it buys as much ore at 750 coins a unit as
// leaves `AfterBuyRygInBankMinGold`. The bank sells ore only to a character that holds
// its certificate ("item3-1.png" on the character page); without one, the step buys the
// certificate in the shop with stars or white teeth when the options and the amounts on
// hand allow. The step keeps no state: it runs on every pass whose conditions hold.
class OreBank {
public:
    static constexpr int OrePrice = 750;
    static constexpr int LevelNeeded = 4;
    static constexpr int CurrencyNeeded = 4; // stars or teeth for a certificate
    static inline const QString StarsItem = QStringLiteral("447");
    static inline const QString TeethItem = QStringLiteral("449");

    explicit OreBank(BotContext &ctx);

    StepResult step();

    // The ore the money buys while keeping the reserve, rounded toward zero; 0 or less
    // buys nothing.
    static qint64 oreAmount(qint64 money, qint64 reserve);
    // The level, the money above the limit and the option.
    static bool mayEnter(int level, qint64 money, const Settings &settings);
    // A certificate may be paid with this currency.
    static bool mayPay(bool option, int onHand, int needed);

private:
    StepResult buyOre(qint64 amount);
    StepResult buyCertificate();
    // The square, the Arbat and one of its places; false when Stop was pressed.
    bool goToArbat(const QString &place);

    BotContext &m_ctx;
};

} // namespace quor
