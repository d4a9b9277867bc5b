// The bank and the factory end to end: the headless runner against the practice game.
// The first pass starts the factory's ore processing, the next buys the bank's
// certificate with stars, and the one after buys the ore the money allows above the
// reserve; then the money is under the bank's limit and the factory rests.

#include "GameE2e.h"

#include "settings/ControlValues.h"

#include <gtest/gtest.h>

namespace quor::e2e {

namespace {

constexpr int StepMs = 30000;

class BankE2e : public GameE2e {
protected:
    void SetUp() override
    {
        startServer(QStringLiteral(
            "speed=30\nlevel=7\nmoney=8000\nore=20\nstars=5\nteeth=0\ncertificate=0\n"
            "certificateprice=4\npetriki=0\npetrikitime=36000\nhp=100\nhpregen=0\n"));

        TestSettings settings;
        settings.more = [](ControlValues &c) {
            // These steps alone: no metro gear bought, no metro or patrol instead of a
            // fight.
            c.setChecked(QStringLiteral("GoToMineAfterFightEdit"), false);
            c.setChecked(QStringLiteral("GoToMineIfLowHPOrLevelMilitiaEdit"), false);
            c.setChecked(QStringLiteral("GoToDozorEdit"), false);
            c.setChecked(QStringLiteral("PetrikiEdit"), true);
            c.setText(QStringLiteral("PetrikiRygEdit"), QStringLiteral("2"));
            c.setText(QStringLiteral("PetrikiGoldEdit"), QStringLiteral("300"));
            c.setChecked(QStringLiteral("BuyRygInBankEdit"), true);
            c.setText(QStringLiteral("AmountBuyRygInBankEdit"), QStringLiteral("5000"));
            c.setText(QStringLiteral("AfterBuyRygInBankMinGoldEdit"), QStringLiteral("500"));
            c.setChecked(QStringLiteral("BuyCertificateBuyRygInBankStarsEdit"), true);
            c.setText(
                QStringLiteral("BuyCertificateBuyRygInBankIfStarsMoreEdit"), QStringLiteral("4"));
        };
        ASSERT_TRUE(m_runner.prepare(m_server.base(), settings));
    }
};

TEST_F(BankE2e, AFactoryVisitThenTheCertificateThenTheOre)
{
    m_runner.start();
    ASSERT_TRUE(seeHistory(QStringLiteral("Идем на завод"), StartMs + StepMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("Запускаем процесс переработки руды")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Покупка сертификата за звезды")));
    // 8000 - 500 at the factory leaves 7500: (7500 - 500) / 750 = 9 ore, 750 coins left.
    ASSERT_TRUE(seeHistory(QStringLiteral("$Руды: 24")));
    m_runner.terminate();
    ASSERT_TRUE(m_runner.waitForExit(20000).has_value());

    EXPECT_EQ(m_runner.output().count(QStringLiteral("  #  Идем на завод")), 1)
        << "the factory rests an hour";
    EXPECT_EQ(m_runner.output().count(QStringLiteral("  #  Покупка сертификата")), 1);
    EXPECT_EQ(state(QStringLiteral("certificate")), QStringLiteral("1"));
    EXPECT_EQ(state(QStringLiteral("stars")), QStringLiteral("1"));
    EXPECT_EQ(state(QStringLiteral("money")), QStringLiteral("750"));
    EXPECT_NE(state(QStringLiteral("processingleft")), QStringLiteral("0"));
    const QString log = m_server.requestLog();
    EXPECT_EQ(log.count(QStringLiteral("POST /factory/start-petriks/ 200")), 1)
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("POST /berezka/buy/ 200 body=item=447")));
    EXPECT_EQ(log.count(QStringLiteral("POST /bank/buy-ore/ 200 body=ore=9")), 1);
}

} // namespace

} // namespace quor::e2e
