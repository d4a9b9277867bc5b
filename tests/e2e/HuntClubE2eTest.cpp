// The hunting club end to end: the headless runner against the practice game. A visit
// looks the club's victims up in the hidden browser: one is in no alley, one too strong,
// one above the club's levels, one suitable — attacked, and the fight goes through the
// outcome. The next visit looks up only the one nobody found: the unsuitable victim is
// remembered for good, the one found nowhere for a visit only.

#include "GameE2e.h"

#include "settings/ControlValues.h"

#include <gtest/gtest.h>

namespace quor::e2e {

namespace {

class HuntClubE2e : public GameE2e {
protected:
    void SetUp() override
    {
        // The rest after a fight (8 s) outlasts the pause after it.
        startServer(QStringLiteral(
            "speed=30\nrest=240\nhpregen=100000\nwanted=-4\nwanteddrop=600\nmoney=5000\n"
            "opponent=Weakling; level=6; stats=5,5,5,5,5,5,5; result=win; loot=700\n"
            "opponent=Strongman; level=6; stats=5,300,5,5,5,5,5\n"
            "opponent=Oldman; level=40\n"
            "huntorders=3\nvictim=Oldman\nvictim=Ghost; level=6\nvictim=Strongman\n"
            "victim=Weakling\n"));
        TestSettings settings;
        settings.more = [](ControlValues &c) {
            streetOnly(c);
            c.setText(QStringLiteral("OgrEnemyLvlOKFromEdit"), QStringLiteral("1"));
            c.setText(QStringLiteral("OgrEnemyLvlOKToEdit"), QStringLiteral("20"));
            c.setChecked(QStringLiteral("UseOKEdit"), true);
        };
        ASSERT_TRUE(m_runner.prepare(m_server.base(), settings));
    }
    int lookedUp(const char *nick) const
    {
        return int(m_server.requestLog().count(
            QStringLiteral("POST /alley/search/name/ 200 body=nick=") + QLatin1String(nick)));
    }
};

TEST_F(HuntClubE2e, AVisitAttacksASuitableVictimAndRemembersTheRest)
{
    m_runner.start();
    ASSERT_TRUE(seeHistory(QStringLiteral("Нападаем на: Weakling"), StartMs + stepMs));
    // The club made the hidden second browser: its page beside the game's.
    EXPECT_EQ(m_runner.renderers(), 2);
    ASSERT_TRUE(seeHistory(QStringLiteral("Атака завершена  Получено монет: 700")));
    EXPECT_EQ(state(QStringLiteral("huntorders")), QStringLiteral("2"));
    // The next visit: Ghost again, nobody else.
    eventually([this] { return lookedUp("Ghost") >= 2; }, stepMs);
    stop();

    EXPECT_EQ(lookedUp("Ghost"), 2);
    EXPECT_EQ(lookedUp("Strongman"), 1);
    EXPECT_EQ(lookedUp("Weakling"), 1);
    EXPECT_EQ(lookedUp("Oldman"), 0);
    EXPECT_EQ(m_runner.output().count(QStringLiteral("  #  Нападаем на: ")), 1);
}

// The club's attack in the hidden browser answered with the patrol's captcha: the
// alleys' reaction (its notice, "Вылезла капча.", no restart, so status 1), and the
// victim after it is not attacked.
TEST_F(HuntClubE2e, TheCaptchaAnsweringTheClubsAttackEndsTheRun)
{
    ASSERT_FALSE(m_server.control(QStringLiteral("state?captcha=1")).isEmpty());
    m_runner.start();
    ASSERT_TRUE(seeHistory(QStringLiteral("Нападаем на: Weakling"), StartMs + stepMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("Вылезла капча.")));
    const std::optional<int> exited = m_runner.waitForExit(20000);
    ASSERT_TRUE(exited.has_value()) << m_runner.output().toStdString();
    EXPECT_EQ(*exited, 1) << "no restart comes after a captcha";
    EXPECT_EQ(m_runner.output().count(QStringLiteral("  #  Нападаем на: ")), 1);
    EXPECT_EQ(m_runner.output().count(QStringLiteral("  #  Нападение на: ")), 0);
    EXPECT_EQ(m_runner.arrivalMs(QStringLiteral("Атака завершена")), -1);
    EXPECT_EQ(state(QStringLiteral("huntorders")), QStringLiteral("3"));
}

} // namespace

} // namespace quor::e2e
