#pragma once

#include "HeadlessProcess.h"
#include "PracticeProcess.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace quor {
class ControlValues;
}

namespace quor::e2e {

// The fixture of the end-to-end tests that play the practice game: the server started
// with a scenario, the headless runner against it, and what the tests read of both.
class GameE2e : public ::testing::Test {
protected:
    static constexpr int StartMs = 30000; // the engine's start, the pages, the log-in

    // The server with these scenario lines ("key=value", practice/scenarios/example.txt).
    void startServer(const QString &scenario);
    // Waits for the next line of the runner's output (after the last one waited for)
    // that contains `text`: a pass, a fight or a search at most (stepMs) unless told; a
    // test failure with the whole output when it does not come.
    bool seeLine(const QString &text, int timeoutMs = -1);
    // The same for a history line with this message.
    bool seeHistory(const QString &message, int timeoutMs = -1);
    // The game's value of one key (/__control/state), empty when it has none.
    QString state(const QString &key) const;
    // Waits for `done` to hold (a step the bot takes after its last history line, seen in
    // the game's state or requests), asking every 100 ms; false when it has not within
    // timeoutMs.
    static bool eventually(const std::function<bool()> &done, int timeoutMs = 10000);
    // SIGTERM: the runner stops the run and exits with 0.
    void stop();
    // The street's delays (next attack, next opponent, after a patrol, after a shift) at
    // 0 to 1 s, attacks at any wanted level up to 4, opponents' strength up to 100.
    static void shortStreetDelays(ControlValues &c);
    // The same, and the fights alone: no metro after a fight or for low health, no patrol.
    static void streetOnly(ControlValues &c);

    int stepMs = 30000;
    QTemporaryDir m_scenarios;
    PracticeProcess m_server;
    HeadlessProcess m_runner; // after the server: killed first
};

} // namespace quor::e2e
