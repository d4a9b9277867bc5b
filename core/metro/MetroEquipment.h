#pragma once

#include "context/BotContext.h"

namespace quor {

// The metro equipment step of the pass (BuyMetroEquipment), on the character page the
// pass has loaded: when the metro may be used at all (GoToMineAfterFight, the metro-only
// run, or GoToMineIfLowHPOrLevelMilitia) and the level is at least 5, it sets
// MetroAllowed and buys what is missing of a pick (1500 coins, or 2 ore), a Geiger
// counter (500 coins) and a miner's helmet (500 coins), in that order, each only while
// the money (or ore) read after the previous purchase still covers it.
class MetroEquipment {
public:
    explicit MetroEquipment(BotContext &ctx);

    // GoOn when nothing was to be bought; the next pass after the shop.
    StepResult BuyMetroEquipment();

    static constexpr int LevelForMetro = 5;
    static constexpr int PickPriceInMoney = 1500;
    static constexpr int PickPriceInOre = 2;
    static constexpr int CounterPrice = 500;
    static constexpr int HelmetPrice = 500;

private:
    bool metroMayBeUsed() const;
    // BuyPickFor chooses the currency: 0 money, 1 ore, anything else no pick.
    bool pickAffordable() const;
    bool moneyAtLeast(int price) const;
    // Clicks the shop's button of the item and reads the money (and the ore) again.
    bool buy(const QString &line, const QString &dataItem);

    BotContext &m_ctx;
};

} // namespace quor
