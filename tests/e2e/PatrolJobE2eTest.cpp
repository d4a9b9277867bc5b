// The patrol and the fast-food job end to end: the headless runner against the practice
// game running fast. A job-only run works a shift and comes back for the next; a full run
// patrols after a fight, robs the caravan the magician points to, and waits the patrol out.

#include "GameE2e.h"

#include "settings/ControlValues.h"

#include <gtest/gtest.h>

namespace quor::e2e {

namespace {

constexpr int StepMs = 40000; // a fight, a patrol or a shift at the game's speed

class PatrolJobE2e : public GameE2e {
protected:
    PatrolJobE2e() { stepMs = StepMs; }

    void startRunner(const QStringList &arguments, std::function<void(ControlValues &)> more)
    {
        TestSettings settings;
        settings.more = [more](ControlValues &c) {
            shortStreetDelays(c);
            more(c);
        };
        ASSERT_TRUE(m_runner.prepare(m_server.base(), settings));
        m_runner.start(arguments);
    }
};

// An hour's shift (6 s at 600 times the speed) chosen in the list, its end, its pay, and
// the next pass takes the next shift.
TEST_F(PatrolJobE2e, AJobOnlyRunWorksAShiftAndComesBack)
{
    startServer(QStringLiteral("speed=600\nlevel=2\nmoney=100\njobpay=60\n"));
    startRunner({ QStringLiteral("job") },
        [](ControlValues &c) { c.setIndex(QStringLiteral("TimeWorkInShayrbEdit"), 0); });
    ASSERT_TRUE(seeHistory(QStringLiteral("Устраиваемся на работу в шаурбургерс"), StartMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("Ожидание завершения рабочей смены")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Работа в шаурбургерсе завершена")));
    ASSERT_TRUE(
        seeHistory(QStringLiteral("Активирована задержка при завершении работы в шаурбургерсе.")));
    // The next pass: the character page shows the pay, and the next shift begins.
    ASSERT_TRUE(m_runner.waitForLine(QStringLiteral("$Золота: 160"), StepMs))
        << m_runner.output().toStdString();
    EXPECT_GE(m_runner.output().count(QStringLiteral("Устраиваемся на работу в шаурбургерс")), 1);
    stop();
    EXPECT_GE(state(QStringLiteral("shifts")).toInt(), 1);
    EXPECT_TRUE(m_server.requestLog().contains(QStringLiteral("POST /shaurburgers/work/ 200")));
}

// After a fight the patrol (at 100 %) goes to the chosen district for ten minutes (10 s at
// 60 times the speed); the magician points to a caravan, robbed once for 1,500 coins; the
// next pass waits the patrol out.
TEST_F(PatrolJobE2e, AFullRunPatrolsAfterAFightAndMeetsTheCaravanOnce)
{
    startServer(QStringLiteral("speed=60\nrest=240\nhpregen=100000\nwanted=-4\nwanteddrop=600\n"
                               "money=5000\nopponent=Жертва; result=win; loot=10\n"
                               "caravan=1\ncaravanmoney=1500\n"));
    startRunner({}, [](ControlValues &c) {
        c.setIndex(QStringLiteral("DozorProcentEdit"), 9);
        c.setIndex(QStringLiteral("DozorTimeEdit"), 0);
        c.setIndex(QStringLiteral("PatrolRegion"), 17);
        c.setIndex(QStringLiteral("FlagIfFinishedDozorEdit"), 1);
    });
    ASSERT_TRUE(seeHistory(QStringLiteral("Атака завершена  Получено монет: 10"), StartMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("Ждем окончания патруля.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Активирована задержка после патруля.")));
    EXPECT_TRUE(m_runner.output().contains(QStringLiteral("Оповещение: ")));
    EXPECT_EQ(state(QStringLiteral("robbed")), QStringLiteral("1500"));
    EXPECT_EQ(state(QStringLiteral("lastdistrict")), QStringLiteral("18"));
    EXPECT_EQ(state(QStringLiteral("lastminutes")), QStringLiteral("10"));
    stop();
    const QString log = m_server.requestLog();
    EXPECT_EQ(log.count(QStringLiteral("POST /desert/rob/ 200")), 1) << log.toStdString();
}

} // namespace

} // namespace quor::e2e
