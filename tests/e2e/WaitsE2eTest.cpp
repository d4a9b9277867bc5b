// Waits that must end, end to end: a rest that ran out before the bot came back to the
// alleys, a game whose pages lost their countdowns (the patrol goes on until it is over;
// the shift's wait is given up at its ceiling and the run restarts), and the status lines
// that say what the bot waits for.

#include "GameE2e.h"

#include "settings/ControlValues.h"

#include <gtest/gtest.h>

namespace quor::e2e {

namespace {

class WaitsE2e : public GameE2e {
protected:
    void startRunner(
        const QStringList &arguments, int gameSpeed, std::function<void(ControlValues &)> more)
    {
        TestSettings settings;
        settings.more = [more](ControlValues &c) {
            shortStreetDelays(c);
            c.setChecked(QStringLiteral("GoToMineAfterFightEdit"), false);
            c.setChecked(QStringLiteral("GoToMineIfLowHPOrLevelMilitiaEdit"), false);
            if (more)
                more(c);
        };
        ASSERT_TRUE(m_runner.prepare(m_server.base(), settings));
        m_runner.setGameSpeed(gameSpeed);
        m_runner.start(arguments);
    }
};

// The rest after a fight (20 game seconds, a third of a second here) has run out before
// the pause after the fight ends and the bot is back in the alleys: the alley page shows
// no rest at all, and the wait for the next attack ends at once instead of for ever.
TEST_F(WaitsE2e, ARestThatRanOutBeforeTheBotCameBackEndsTheWait)
{
    startServer(QStringLiteral("speed=60\nrest=20\nhpregen=100000\nwanted=-4\nwanteddrop=600\n"
                               "money=5000\nopponent=Жертва; result=win; loot=10\n"));
    startRunner(
        {}, 60, [](ControlValues &c) { c.setChecked(QStringLiteral("GoToDozorEdit"), false); });
    ASSERT_TRUE(seeHistory(QStringLiteral("Атака завершена  Получено монет: 10"), StartMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("Ждем следующей возможности атаковать.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Активирована задержка между нападениями.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Нападение на: Жертва")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Атака завершена  Получено монет: 10")));
    stop();
    EXPECT_FALSE(m_runner.output().contains(QStringLiteral("ожидание прервано")));
}

// The game's pages lost their countdowns (a redesign): the running patrol is still seen
// by its leave link, so the wait neither takes it for over nor waits for ever: a page that
// never changes is given up at the patrol's ceiling (two hours and a quarter of game
// time, 14 s here), and the restarted run finds the patrol over.
TEST_F(WaitsE2e, APatrolPageWithoutItsCountdownIsGivenUpAtItsCeiling)
{
    startServer(QStringLiteral("speed=600\nrest=2400\nhpregen=100000\nwanted=-4\n"
                               "wanteddrop=600\nmoney=5000\nopponent=Жертва; result=win; loot=10\n"
                               "fault=layout\n"));
    startRunner({}, 600, [](ControlValues &c) {
        c.setIndex(QStringLiteral("DozorProcentEdit"), 9);
        c.setIndex(QStringLiteral("DozorTimeEdit"), 0);
    });
    ASSERT_TRUE(seeHistory(QStringLiteral("Атака завершена  Получено монет: 10"), StartMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("Ждем окончания патруля.")));
    ASSERT_TRUE(seeLine(QStringLiteral("Состояние: Сейчас: патруль, с ")));
    EXPECT_FALSE(
        m_runner.output().contains(QStringLiteral("Активирована задержка после патруля.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Ожидание «Патруль» длится дольше 0:14, страница "
                                          "«Закоулки»: ожидание прервано.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Рестарт бота через 1-2 секунд.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Перезапуск бота")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Старт бота")));
    stop();
    EXPECT_GE(state(QStringLiteral("patrols")).toInt(), 1);
}

// A shift whose page never shows its end (the title without its countdown, the page's
// script gone): the wait is given up at its ceiling — an 8-hour shift and a margin, under
// a minute of real time at 600 times the speed — with a line that names it and the page
// seen, and the run restarts and goes on working.
TEST_F(WaitsE2e, AShiftThatNeverShowsItsEndIsGivenUpAtItsCeilingAndTheRunRestarts)
{
    startServer(QStringLiteral("speed=600\nlevel=2\nmoney=100\njobpay=60\nfault=layout\n"));
    startRunner({ QStringLiteral("job") }, 600,
        [](ControlValues &c) { c.setIndex(QStringLiteral("TimeWorkInShayrbEdit"), 0); });
    ASSERT_TRUE(seeHistory(QStringLiteral("Ожидание завершения рабочей смены"), StartMs));
    ASSERT_TRUE(seeLine(QStringLiteral("Состояние: Сейчас: смена в шаурбургерсе, с ")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Ожидание «Смена в шаурбургерсе» длится дольше 0:50, "
                                          "страница «ШаурБургерс»: ожидание прервано."),
        90000));
    ASSERT_TRUE(seeHistory(QStringLiteral("Рестарт бота через 1-2 секунд.")));
    ASSERT_TRUE(seeLine(QStringLiteral("Состояние: Сейчас: ожидание рестарта, до ")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Перезапуск бота")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Ожидание завершения рабочей смены"), StartMs));
    stop();
}

} // namespace

} // namespace quor::e2e
