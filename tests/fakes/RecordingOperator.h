#pragma once

#include "platform/Operator.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace quor {

// An Operator that keeps what the bot told the person, for tests to check.
class RecordingOperator : public Operator {
public:
    void postHistory(const QString &message) override { history.append(message); }
    void messageBox(const QString &text) override
    {
        messageBoxes.append(text);
        if (onMessageBox)
            onMessageBox(text);
    }
    void popup(const QString &text) override { popups.append(text); }
    void playSound() override { ++sounds; }
    void setRunning(bool isRunning) override
    {
        running = isRunning;
        runningStates.push_back(isRunning);
    }
    void showTab(int index) override
    {
        tab = index;
        tabs.push_back(index);
    }

    void notice(const QString &kind, const QString &text) override
    {
        notices.append(kind + QStringLiteral(": ") + text);
    }

    int historyCount(const QString &line) const { return int(history.count(line)); }

    QStringList history; // in the order posted
    QStringList messageBoxes;
    QStringList popups;
    int sounds = 0;
    QStringList notices; // "kind: text"
    bool running = false;
    std::vector<bool> runningStates; // every change, in order
    int tab = -1;
    std::vector<int> tabs; // every tab shown, in order
    // Runs when a message box is shown (a test may press a button there).
    std::function<void(const QString &)> onMessageBox;
};

} // namespace quor
