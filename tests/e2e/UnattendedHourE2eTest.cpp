// An hour of game time or more without a person (a minute at sixty times the speed, ten
// hours for the job's shifts) in each run mode, with the default options and short delays: the full
// cycle (fights, patrols, the metro when its roll or health says, healing and training where due),
// the metro only and the fast-food job only. Nothing stops the run, no message box comes, no page
// fails.

#include "GameE2e.h"

#include "settings/ControlValues.h"

#include <gtest/gtest.h>

namespace quor::e2e {

namespace {

constexpr int HourMs = 60000; // an hour of game time at speed 60

class UnattendedHourE2e : public GameE2e {
protected:
    void startRunner(const QStringList &arguments)
    {
        TestSettings settings;
        settings.more = [](ControlValues &c) {
            c.setIndex(QStringLiteral("TimeWorkInShayrbEdit"), 0); // shifts of an hour
            for (const char *control :
                { "DelayForNextAttackEdit", "DelayForNextFindEnemyEdit", "DelayForAfterDozorEdit",
                    "DelayForEndWorkEdit", "DelayForAfterSearchCrystalsEDit" })
                c.setText(QString::fromLatin1(control), QStringLiteral("0"));
            for (const char *control : { "DelayForNextAttackToEdit", "DelayForNextFindEnemyToEdit",
                     "DelayForAfterDozorToEdit", "DelayForEndWorkToEdit",
                     "DelayForAfterSearchCrystalsToEDit" })
                c.setText(QString::fromLatin1(control), QStringLiteral("1"));
            c.setText(QStringLiteral("LevelMilitiaEdit"), QStringLiteral("4"));
            c.setText(QStringLiteral("OgrEnemyStrToEdit"), QStringLiteral("100"));
        };
        ASSERT_TRUE(m_runner.prepare(m_server.base(), settings));
        m_runner.start(arguments);
    }

    // Runs for the hour; the program must still be running then, and must never have
    // stopped, shown a message box or failed to open a page.
    QString playAnHour(const QString &firstLine)
    {
        EXPECT_TRUE(m_runner.waitForLine(firstLine, StartMs)) << m_runner.output().toStdString();
        const std::optional<int> exited = m_runner.waitForExit(HourMs);
        EXPECT_FALSE(exited.has_value()) << m_runner.output().toStdString();
        const QString output = m_runner.output();
        for (const char *never : { "Сообщение: ", "Не удалось открыть страницу",
                 "Не удалось определить параметры противника", "Вылезла капча" })
            EXPECT_FALSE(output.contains(QString::fromUtf8(never))) << never << " in\n"
                                                                    << output.toStdString();
        m_runner.terminate();
        const std::optional<int> stopped = m_runner.waitForExit(20000);
        EXPECT_TRUE(stopped.has_value());
        return output;
    }
};

TEST_F(UnattendedHourE2e, TheFullCycle)
{
    startServer(
        QStringLiteral("speed=60\nlevel=6\nmoney=5000\nrest=480\nwanted=-4\nwanteddrop=600\n"
                       "metro.search=60\nmetro.rat=0\nmetro.break=0\n"));
    startRunner({});
    const QString output = playAnHour(QStringLiteral("Старт бота"));
    EXPECT_GE(output.count(QStringLiteral("  #  Атака завершена  ")), 1) << output.toStdString();
    EXPECT_GE(output.count(QStringLiteral("  #  Ждем окончания патруля.")), 1)
        << output.toStdString();
}

TEST_F(UnattendedHourE2e, TheMetroOnly)
{
    startServer(
        QStringLiteral("speed=60\nlevel=6\nmoney=2100\nore=0\nmetro.search=120\nmetro.chance=100\n"
                       "metro.ore=2\nmetro.rat=0\nmetro.break=0\n"));
    startRunner({ QStringLiteral("metro") });
    const QString output = playAnHour(QStringLiteral("Старт бота"));
    EXPECT_GE(output.count(QStringLiteral("  #  Добыто руды: ")), 3) << output.toStdString();
}

TEST_F(UnattendedHourE2e, TheFastFoodJobOnly)
{
    startServer(QStringLiteral("speed=600\nlevel=2\nmoney=100\njobpay=60\n")); // ten hours
    startRunner({ QStringLiteral("job") });
    const QString output = playAnHour(QStringLiteral("Старт бота"));
    EXPECT_GE(output.count(QStringLiteral("  #  Работа в шаурбургерсе завершена")), 2)
        << output.toStdString();
}

} // namespace

} // namespace quor::e2e
