// The metro equipment step: when the metro is allowed, and what the shop sells at which
// money and ore.
#include "BotHarness.h"

#include "metro/MetroEquipment.h"

#include <gtest/gtest.h>

namespace quor::test {
namespace {

// The money and ore members are the character's purse. The shop handlers capture this and render
// the purse at request time, so a purchase shows on the next page the bot loads.
class MetroEquipmentTest : public ::testing::Test {
protected:
    static inline const QString Square = GamePages::Base + QStringLiteral("/square/");
    static inline const QString Shop = GamePages::Base + QStringLiteral("/shop/");
    static inline const QString Other = GamePages::Base + QStringLiteral("/shop/other/");

    struct Item {
        const char *dataItem;
        int money;
        int ore;
    };

    MetroEquipmentTest()
    {
        h.site.page(Square,
            GamePages::characterPage({ 7, 0, 0, 1000, 1000, QStringLiteral("Vasya"),
                QStringLiteral("<A href=\"/shop/\">Магазин</A>") }));
        // The shop needs handlers rather than fixed pages because the money and ore shown must
        // follow what has been bought since the last load.
        h.site.handle(Shop, [this](const FakeSite::Request &) {
            return FakeSite::Page { shopPage(
                QStringLiteral("<A href=\"/shop/other/\">Разное</A>")) };
        });
        h.site.handle(Other,
            [this](const FakeSite::Request &) { return FakeSite::Page { shopPage(goods()) }; });
        // Item 70 costs 1500 money, 302 costs 2 ore, and 69 and 68 cost 500 money each. The fake
        // shop does not refuse a buyer who is short, so a purchase the bot cannot afford still
        // lands in the bought list and fails the comparison.
        for (const Item &item : { Item { "70", 1500, 0 }, Item { "302", 0, 2 },
                 Item { "69", 500, 0 }, Item { "68", 500, 0 } }) {
            const QString id = QString::fromLatin1(item.dataItem);
            // The id and the item are captured by value, since the handler runs long after this
            // loop's variables are gone.
            h.site.handle(
                Other + id + QLatin1Char('/'), [this, id, item](const FakeSite::Request &) {
                    bought << id;
                    money -= item.money;
                    ore -= item.ore;
                    return FakeSite::Page { shopPage(goods()) };
                });
        }
    }

    QString shopPage(const QString &extra) const
    {
        return GamePages::characterPage(
            { 7, money, ore, 1000, 1000, QStringLiteral("Vasya"), extra });
    }
    static QString goods()
    {
        QString links;
        // All four goods are offered whatever the purse holds, so the choice rests with the bot.
        // The single arg call fills both places of %1, the data-item attribute and the link.
        for (const char *id : { "70", "302", "69", "68" })
            links += QStringLiteral("<A class=buy data-item=%1 href=\"/shop/other/%1/\">Купить</A>")
                         .arg(QString::fromLatin1(id));
        return links;
    }
    // The pass's character page with what the character owns, read as the refresh does.
    StepResult runStep(int level, const QString &owned = {})
    {
        // This page is fixed text, so it is registered anew on each run to carry the current
        // money, ore and level. The owned markup goes in front of the link to the square.
        h.site.page(GamePages::Player,
            GamePages::characterPage({ level, money, ore, 1000, 1000, QStringLiteral("Vasya"),
                owned + QStringLiteral("<A href=\"/square/\">square</A>") }));
        h.game.show(GamePages::Player);
        // The page has to be read before the readers are called, and the step then decides on the
        // gold, crystals and level they have taken from it.
        h.bot().page().GetHTMLCode();
        h.bot().reader().GetGold();
        h.bot().reader().GetCrystals();
        h.bot().reader().GetLevel();
        // Starting from false means that a true afterwards was set by this run of the step and is
        // not left over from the previous case.
        h.bot().state().MetroAllowed = false;
        bought.clear();
        return h.bot().metro().BuyMetroEquipment();
    }

    BotHarness h;
    int money = 0;
    int ore = 0;
    QStringList bought;
};

TEST_F(MetroEquipmentTest, WhatIsBoughtAtTheMoneyAndOreBounds)
{
    struct Case {
        const char *name;
        // Selects the pick's currency: 0 goes for item 70 with money, 1 for item 302 with ore, and
        // with 2 neither is bought.
        int pickFor;
        bool pick, counter, helmet;
        int money, ore;
        // Markup put on the character page to show an item as already owned.
        QString owned;
        QStringList bought;
    };
    const QString none;
    // The rows sit on both sides of each price. With 1000 money the counter leaves 500, just
    // enough for the helmet; with 999 it leaves 499 and the helmet is skipped. In the last row
    // 2000 - 1500 leaves 500 for the counter and nothing for the helmet, which fixes the order
    // pick, counter, helmet.
    const Case cases[] = {
        { "pick for exactly 1500", 0, true, false, false, 1500, 0, none, { "70" } },
        { "1499: no pick", 0, true, false, false, 1499, 0, none, {} },
        { "pick for 2 ore", 1, true, false, false, 0, 2, none, { "302" } },
        { "1 ore: no pick", 1, true, false, false, 5000, 1, none, {} },
        { "another currency: no pick", 2, true, false, false, 5000, 5, none, {} },
        { "pick owned", 0, true, false, false, 5000, 0, QStringLiteral("<H2>Кирка</H2>"), {} },
        { "pick not wanted", 0, false, false, false, 5000, 0, none, {} },
        { "counter and helmet, 1000", 0, false, true, true, 1000, 0, none, { "69", "68" } },
        { "counter and helmet, 999", 0, false, true, true, 999, 0, none, { "69" } },
        { "counter at exactly 500", 0, false, true, false, 500, 0, none, { "69" } },
        { "helmet at 499", 0, false, false, true, 499, 0, none, {} },
        { "counter owned", 0, false, true, true, 1000, 0,
            QStringLiteral("<H2>Счетчик Гейгера</H2>"), { "68" } },
        { "helmet owned", 0, false, true, true, 1000, 0,
            QStringLiteral("<H2>Шахтерская каска</H2>"), { "69" } },
        { "pick first, then what the money left covers", 0, true, true, true, 2000, 0, none,
            { "70", "69" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.settings.BuyPickFor = quint8(c.pickFor);
        h.settings.BuyPick = c.pick;
        h.settings.BuyGlasses = c.counter;
        h.settings.BuyHelmet = c.helmet;
        money = c.money;
        ore = c.ore;
        const StepResult result = runStep(7, c.owned);
        EXPECT_EQ(bought, c.bought);
        // A purchase ends the pass, and a step that buys nothing lets the pass go on.
        EXPECT_EQ(result, c.bought.isEmpty() ? StepResult::GoOn : StepResult::NextPass);
        // Permission does not depend on the shopping: at level 7 it is given even in the rows
        // where nothing can be bought.
        EXPECT_TRUE(h.bot().state().MetroAllowed);
        EXPECT_EQ(h.op.history.contains(QStringLiteral("Покупаем снаряжение для метро")),
            !c.bought.isEmpty());
        // The check above looks for the line anywhere in the history, so a line left from one case
        // would satisfy the next.
        h.op.history.clear();
    }
}

TEST_F(MetroEquipmentTest, TheMetroIsAllowedFromLevelFiveWhenAnyOfItsWaysIsOn)
{
    struct Case {
        const char *name;
        bool afterFight, lowHealth;
        RunMode mode;
        int level;
        bool allowed;
    };
    // Level 5 is the lowest that passes, and one of the two settings or the metro-only mode must
    // be on as well. Level 9 with none of them stays forbidden.
    const Case cases[] = {
        { "after a fight, level 5", true, false, RunMode::Full, 5, true },
        { "after a fight, level 4", true, false, RunMode::Full, 4, false },
        { "low health", false, true, RunMode::Full, 5, true },
        { "metro only", false, false, RunMode::MetroOnly, 5, true },
        { "metro only, level 4", false, false, RunMode::MetroOnly, 4, false },
        { "none", false, false, RunMode::Full, 9, false },
        { "none in the job-only run", false, false, RunMode::JobOnly, 9, false },
    };
    // With a pick wanted and money for it, a purchase shows whether the step went on to the shop,
    // so a forbidden metro must also leave the bought list empty.
    h.settings.BuyPick = true;
    money = 5000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        h.settings.GoToMineAfterFight = c.afterFight;
        h.settings.GoToMineIfLowHPOrLevelMilitia = c.lowHealth;
        h.bot().run().setRunMode(c.mode);
        runStep(c.level);
        EXPECT_EQ(h.bot().state().MetroAllowed, c.allowed);
        EXPECT_EQ(bought, c.allowed ? QStringList { "70" } : QStringList());
        // An allowed case has spent 1500, so the purse is refilled to give the next case the same
        // start.
        money = 5000;
    }
}

TEST(MetroChanceRollTest, HitsUpToTheChosenPercent)
{
    struct Case {
        // Item 0 stands for 10 percent, 4 for 50 and 9 for 100, that is (index + 1) * 10. A roll
        // equal to the percentage still hits.
        int procent; // the combo's item index
        int r;
        bool hits;
    };
    const Case cases[] = { { 0, 10, true }, { 0, 11, false }, { 4, 50, true }, { 4, 51, false },
        { 9, 100, true } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.r);
        // A new harness for each case keeps the list of draws down to the one roll checked below.
        BotHarness h;
        h.settings.GoToMineProcent = c.procent;
        h.rng.push(c.r);
        EXPECT_EQ(h.bot().metro().MetroChanceRoll(), c.hits);
        // This must be an ASSERT, because the next lines index the first draw.
        ASSERT_EQ(h.rng.draws().size(), 1u);
        // The range is part of the contract: over 1 to 100, "up to 10" gives exactly ten hits in a
        // hundred.
        EXPECT_EQ(h.rng.draws()[0].lo, 1);
        EXPECT_EQ(h.rng.draws()[0].hi, 100);
    }
}

} // namespace
} // namespace quor::test
