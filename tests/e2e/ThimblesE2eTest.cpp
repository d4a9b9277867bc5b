// The thimble man end to end: the headless runner against the practice game. With the
// day's free meetings used up, a pass learns so at Моня's, the next buys a ticket for a
// star, and the one after plays nine thimbles with it until the money reserve is
// reached; the ore won reaches the statistics.

#include "GameE2e.h"

#include "settings/ControlValues.h"

#include <gtest/gtest.h>

namespace quor::e2e {

namespace {

constexpr int StepMs = 30000;

class ThimblesE2e : public GameE2e {
protected:
    void SetUp() override
    {
        // Every thimble hides 2 ore, so each nine-thimble game wins 3 × 2.
        startServer(
            QStringLiteral("speed=30\nlevel=7\nmoney=5000\nore=100\nstars=3\nteeth=0\n"
                           "meetingsleft=0\nthimblehits=9\nthimbleore=2\nhp=100\nhpregen=0\n"));

        TestSettings settings;
        settings.more = [](ControlValues &c) {
            // These steps alone: no metro gear bought, no metro or patrol instead of a
            // fight.
            c.setChecked(QStringLiteral("GoToMineAfterFightEdit"), false);
            c.setChecked(QStringLiteral("GoToMineIfLowHPOrLevelMilitiaEdit"), false);
            c.setChecked(QStringLiteral("GoToDozorEdit"), false);
            c.setChecked(QStringLiteral("PlayThimbles9Edit"), true);
            c.setChecked(QStringLiteral("GoToMonyaForTicketsEdit"), true);
            c.setChecked(QStringLiteral("BuyTicketsForMonyaStarsEdit"), true);
            c.setText(QStringLiteral("MinStarsForBuyTicketMonyaEdit"), QStringLiteral("1"));
            c.setText(QStringLiteral("MinGoldForPlayThimblesEdit"), QStringLiteral("500"));
            c.setText(QStringLiteral("MinGoldFoGoToMonyaEdit"), QStringLiteral("1000"));
        };
        ASSERT_TRUE(m_runner.prepare(m_server.base(), settings));
    }
};

TEST_F(ThimblesE2e, ARunBuysATicketAndPlaysNineThimblesForOre)
{
    m_runner.start();
    ASSERT_TRUE(seeHistory(QStringLiteral("Покупка билета к Моне за звезду"), StartMs + StepMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("$Есть билет к моне")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Используем билет для игры с Моней")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Играем в девять наперстков")));
    // 5000 → 3500 → 2000 → 500: three games, the last leaves exactly the reserve.
    for (int game = 1; game <= 3; ++game) {
        SCOPED_TRACE(game);
        ASSERT_TRUE(seeHistory(QStringLiteral("Угадано руды: 6")));
    }
    ASSERT_TRUE(seeHistory(QStringLiteral("Статистика: Награблено: 0; У наперсточника: 18; ")));
    // The last game's statistics come before the click that leaves Моня.
    EXPECT_TRUE(eventually([this] {
        return state(QStringLiteral("monyaseated")) == QLatin1String("0");
    })) << "the bot left Моня";
    m_runner.terminate();
    ASSERT_TRUE(m_runner.waitForExit(20000).has_value());

    EXPECT_EQ(m_runner.output().count(QStringLiteral("  #  Угадано руды: ")), 3);
    EXPECT_EQ(state(QStringLiteral("stars")), QStringLiteral("2"));
    EXPECT_EQ(state(QStringLiteral("tickets")), QStringLiteral("0"));
    const QString log = m_server.requestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("POST /berezka/buy/ 200 body=item=448")))
        << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("GET /thimble/play/9/ 200")), 3);
}

} // namespace

} // namespace quor::e2e
