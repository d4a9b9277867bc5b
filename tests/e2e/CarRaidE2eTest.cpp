// Car raids end to end: the headless runner against the practice game on a raid day. A
// job-only run sends the car first, starts a shift, leaves the shift's wait when the
// trip's timer has run out to send the car again, and then resumes the wait for the same
// shift.

#include "GameE2e.h"

#include "settings/ControlValues.h"

#include <gtest/gtest.h>

namespace quor::e2e {

namespace {

class CarRaidE2e : public GameE2e { };

// The game at its own speed: a trip of 5 s, after which the bot's timer brings it back,
// inside a shift of an hour that the test does not wait out.
TEST_F(CarRaidE2e, ARaidDaySendsTheCarAndComesBackFromTheShiftWhenTheTripIsDue)
{
    stepMs = 30000;
    startServer(QStringLiteral("speed=1\nlevel=2\nmoney=100\nraidday=1\nraid.trip=5\n"
                               "raid.trippoints=10\nraid.bonus=5\n"));
    TestSettings settings;
    settings.more = [](ControlValues &c) {
        c.setChecked(QStringLiteral("BombCarEdit"), true);
        c.setIndex(QStringLiteral("TimeWorkInShayrbEdit"), 0);
        c.setText(QStringLiteral("DelayForEndWorkEdit"), QStringLiteral("0"));
        c.setText(QStringLiteral("DelayForEndWorkToEdit"), QStringLiteral("1"));
    };
    ASSERT_TRUE(m_runner.prepare(m_server.base(), settings));
    m_runner.start({ QStringLiteral("job") });

    ASSERT_TRUE(seeHistory(QStringLiteral("$День бомбления."), StartMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("Едем бомбить.")));
    ASSERT_TRUE(seeHistory(QStringLiteral("$Секунд до завершения пути: ")));
    ASSERT_TRUE(seeHistory(QStringLiteral("Ожидание завершения рабочей смены")));
    // The trip's timer has run out: the wait sends the car again.
    ASSERT_TRUE(seeHistory(QStringLiteral("Едем бомбить."), 15000));
    ASSERT_TRUE(seeHistory(QStringLiteral("$Секунд до завершения пути: ")));
    // The next pass finds the same shift running and waits for it.
    ASSERT_TRUE(seeHistory(QStringLiteral("Ожидание завершения рабочей смены")));
    stop();

    EXPECT_EQ(state(QStringLiteral("shifts")), QStringLiteral("1"));
    EXPECT_GE(state(QStringLiteral("raid.trips")).toInt(), 2);
    EXPECT_EQ(state(QStringLiteral("raid.bonustaken")), QStringLiteral("1"));
    // The bonus and at least the first trip.
    EXPECT_GE(state(QStringLiteral("raid.points")).toInt(), 15);
    const QString log = m_server.requestLog();
    EXPECT_EQ(log.count(QStringLiteral("POST /arbat/taxi/bonus/ ")), 1) << log.toStdString();
    EXPECT_GE(log.count(QStringLiteral("POST /arbat/taxi/trip/ ")), 2) << log.toStdString();
}

} // namespace

} // namespace quor::e2e
