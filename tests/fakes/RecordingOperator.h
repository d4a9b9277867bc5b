#pragma once

#include "platform/Operator.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace quor::test {

// An Operator that records what the bot told the person, in order.
class RecordingOperator : public Operator {
public:
    void postHistory(const QString &message) override { history << message; }
    void messageBox(const QString &text) override
    {
        messageBoxes << text;
        if (onMessageBox)
            onMessageBox(text);
    }
    void popup(const QString &text) override { popups << text; }
    void playSound() override { ++sounds; }
    void setRunning(bool isRunning) override
    {
        running = isRunning;
        runningStates.push_back(isRunning);
    }
    void showTab(int index) override { tabs.push_back(index); }

    int historyCount(const QString &line) const { return int(history.count(line)); }

    QStringList history;
    QStringList messageBoxes;
    QStringList popups;
    int sounds = 0;
    bool running = false;
    std::vector<bool> runningStates;
    std::vector<int> tabs;
    std::function<void(const QString &)> onMessageBox;
};

} // namespace quor::test
