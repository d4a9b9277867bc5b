// The metro end to end: the headless runner against the practice game, fast (game time
// runs 30 times faster, a search lasts 2 s, delays of 0 to 1 s): a metro-only run buys
// its gear, searches and digs; a full run whose health is too low for a fight goes to
// the metro instead.

#include "GameE2e.h"

#include "settings/ControlValues.h"

#include <gtest/gtest.h>

namespace quor::e2e {

namespace {

// Searches of 60 game seconds (2 s), always at a 100 % chance, two ore a dig, no rats
// and no breakdowns.
const QString FastMetro
    = QStringLiteral("speed=30\nlevel=6\nwanted=-4\nmetro.search=60\nmetro.chance=100\n"
                     "metro.ore=2\nmetro.rat=0\nmetro.break=0\nmetro.searches=2\n");

class MetroE2e : public GameE2e {
protected:
    void startServer(const QString &scenario) { GameE2e::startServer(FastMetro + scenario); }

    void startRunner(const QStringList &arguments, std::function<void(ControlValues &)> more = {})
    {
        TestSettings settings;
        settings.more = [more](ControlValues &c) {
            c.setText(QStringLiteral("DelayForAfterSearchCrystalsEDit"), QStringLiteral("0"));
            c.setText(QStringLiteral("DelayForAfterSearchCrystalsToEDit"), QStringLiteral("1"));
            if (more)
                more(c);
        };
        ASSERT_TRUE(m_runner.prepare(m_server.base(), settings));
        m_runner.start(arguments);
    }
};

// "Только метро": the pick for coins and the helmet from the shop, then searches and digs,
// each dig's ore counted; the second dig of a descent climbs back to the hall and the
// next pass goes down again.
TEST_F(MetroE2e, AMetroOnlyRunBuysItsGearSearchesAndDigs)
{
    startServer(QStringLiteral("money=2100\nore=0\n"));
    startRunner({ QStringLiteral("metro") },
        [](ControlValues &c) { c.setChecked(QStringLiteral("BuyHelmetEdit"), true); });

    ASSERT_TRUE(seeHistory(QStringLiteral("Покупаем снаряжение для метро"), StartMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("Покупаем кирку")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Покупаем шахтерскую каску")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Ждем окончания поиска руды.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("$Вероятность успеха - 100%")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Добыто руды: 2")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Добыто руды: 2")));
    // A new descent on the next pass.
    ASSERT_TRUE(seeHistory(QStringLiteral("Ждем окончания поиска руды.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Добыто руды: 2")));
    stop();
    EXPECT_EQ(state(QStringLiteral("metro.pick")), QStringLiteral("1"));
    EXPECT_EQ(state(QStringLiteral("metro.helmet")), QStringLiteral("1"));
    EXPECT_EQ(state(QStringLiteral("money")), QStringLiteral("100"));
    EXPECT_GE(state(QStringLiteral("ore")).toInt(), 6);
    EXPECT_FALSE(m_runner.output().contains(QStringLiteral("Покупаем счетчик гейгера")));
}

// "Старт" with too little health for a fight and no patrol to take: the bot works in the
// metro instead of waiting for its health.
TEST_F(MetroE2e, AFullRunWithLowHealthGoesToTheMetro)
{
    startServer(QStringLiteral("money=100\nore=0\nhp=100\nmaxhp=1000\nhpregen=0\npatrol=0\n"
                               "metro.pick=1\n"));
    startRunner({});

    ASSERT_TRUE(seeHistory(QStringLiteral("Слишком мало здоровья для нападения"), StartMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("Ждем окончания поиска руды.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Добыто руды: 2")));
    stop();
    EXPECT_FALSE(m_runner.output().contains(QStringLiteral("Ждем восстановления здоровья")));
    EXPECT_FALSE(m_runner.output().contains(QStringLiteral("Покупаем")));
}

} // namespace

} // namespace quor::e2e
