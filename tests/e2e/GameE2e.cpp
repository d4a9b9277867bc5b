/*
 * Gives the end-to-end tests their steps by joining two sources: the runner's output, read in
 * order as it arrives, and the server's state, asked for afresh. A line found by seeLine() or
 * seeHistory() is used up for later waits, while state() and eventually() leave the output's
 * position alone, so they can be mixed in between. The settings helpers only change control
 * values, so they must run before the settings are saved.
 */
#include "GameE2e.h"

#include "settings/ControlValues.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace quor::e2e {

void GameE2e::startServer(const QString &scenario)
{
    const QString file = m_scenarios.filePath(QStringLiteral("scenario.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(scenario.toUtf8());
    // Closing flushes the text to disk before the server is told to read the file.
    out.close();
    ASSERT_TRUE(m_server.start(file));
}

bool GameE2e::seeLine(const QString &text, int timeoutMs)
{
    // Only a negative timeout means stepMs; 0 just searches what has already come in.
    if (m_runner.waitForLine(text, timeoutMs < 0 ? stepMs : timeoutMs))
        return true;
    ADD_FAILURE() << "no line with \"" << text.toStdString() << "\" in:\n"
                  << m_runner.output().toStdString() << "\nstandard error ends:\n"
                  << m_runner.errorOutput().toStdString();
    return false;
}

bool GameE2e::seeHistory(const QString &message, int timeoutMs)
{
    return seeLine(QStringLiteral("  #  ") + message, timeoutMs);
}

QString GameE2e::state(const QString &key) const
{
    // The start anchor keeps "hp" from matching inside "maxhp=840", and the escape takes the key
    // literally. For "maxhp=840\nhp=630\n" the key "hp" gives "630".
    const QRegularExpression line(
        QStringLiteral("(?:^|\\n)") + QRegularExpression::escape(key) + QStringLiteral("=(.*)\\n"));
    const QRegularExpressionMatch match = line.match(m_server.control(QStringLiteral("state")));
    return match.hasMatch() ? match.captured(1) : QString();
}

bool GameE2e::eventually(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    // `done` is asked before the clock, so it runs at least once even with a timeout of 0.
    for (;;) {
        if (done())
            return true;
        if (waited.hasExpired(timeoutMs))
            return false;
        QThread::msleep(100);
    }
}

void GameE2e::shortStreetDelays(ControlValues &c)
{
    for (const char *control : { "DelayForNextAttackEdit", "DelayForNextFindEnemyEdit",
             "DelayForAfterDozorEdit", "DelayForEndWorkEdit" })
        c.setText(QString::fromLatin1(control), QStringLiteral("0"));
    for (const char *control : { "DelayForNextAttackToEdit", "DelayForNextFindEnemyToEdit",
             "DelayForAfterDozorToEdit", "DelayForEndWorkToEdit" })
        c.setText(QString::fromLatin1(control), QStringLiteral("1"));
    c.setText(QStringLiteral("LevelMilitiaEdit"), QStringLiteral("4"));
    c.setText(QStringLiteral("OgrEnemyStrToEdit"), QStringLiteral("100"));
}

void GameE2e::streetOnly(ControlValues &c)
{
    shortStreetDelays(c);
    c.setChecked(QStringLiteral("GoToMineAfterFightEdit"), false);
    c.setChecked(QStringLiteral("GoToMineIfLowHPOrLevelMilitiaEdit"), false);
    c.setChecked(QStringLiteral("GoToDozorEdit"), false);
}

void GameE2e::stop()
{
    m_runner.terminate();
    const std::optional<int> exited = m_runner.waitForExit(20000);
    // No value means a timeout or a crash, so this must hold before the status is read.
    ASSERT_TRUE(exited.has_value()) << m_runner.output().toStdString();
    EXPECT_EQ(*exited, 0);
}

} // namespace quor::e2e
