// The metro end to end: the headless runner against the practice game, fast (game time
// runs 30 times faster, a search lasts 2 s, delays of 0 to 1 s): a metro-only run buys
// its gear, searches and digs; a full run whose health is too low for a fight goes to
// the metro instead.

#include "HeadlessProcess.h"
#include "PracticeProcess.h"

#include "settings/ControlValues.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quor::e2e {

namespace {

constexpr int StartMs = 30000; // the engine's start, the pages, the log-in
constexpr int StepMs = 30000; // a pass, a search, a dig

// Searches of 60 game seconds (2 s), always at a 100 % chance, two ore a dig, no rats
// and no breakdowns.
const QString FastMetro
    = QStringLiteral("speed=30\nlevel=6\nwanted=-4\nmetro.search=60\nmetro.chance=100\n"
                     "metro.ore=2\nmetro.rat=0\nmetro.break=0\nmetro.searches=2\n");

class MetroE2e : public ::testing::Test {
protected:
    void startServer(const QString &scenario)
    {
        const QString file = m_scenarios.filePath(QStringLiteral("scenario.txt"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((FastMetro + scenario).toUtf8());
        out.close();
        ASSERT_TRUE(m_server.start(file));
    }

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

    bool seeHistory(const QString &message, int timeoutMs = StepMs)
    {
        if (m_runner.waitForLine(QStringLiteral("  #  ") + message, timeoutMs))
            return true;
        ADD_FAILURE() << "no line with \"" << message.toStdString() << "\" in:\n"
                      << m_runner.output().toStdString() << "\nstandard error ends:\n"
                      << m_runner.errorOutput().toStdString();
        return false;
    }

    QString state(const QString &key) const
    {
        const QRegularExpression line(QStringLiteral("(?:^|\\n)") + QRegularExpression::escape(key)
            + QStringLiteral("=(.*)\\n"));
        const QRegularExpressionMatch match = line.match(m_server.control(QStringLiteral("state")));
        return match.hasMatch() ? match.captured(1) : QString();
    }

    void stop()
    {
        m_runner.terminate();
        const std::optional<int> exited = m_runner.waitForExit(20000);
        ASSERT_TRUE(exited.has_value()) << m_runner.output().toStdString();
        EXPECT_EQ(*exited, 0);
    }

    QTemporaryDir m_scenarios;
    PracticeProcess m_server;
    HeadlessProcess m_runner; // after the server: killed first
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
