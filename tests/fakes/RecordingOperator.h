#pragma once

#include "platform/Operator.h"

#include <QStringList>

namespace quor {

// An Operator that keeps what the bot told the person, for tests to check.
class RecordingOperator : public Operator {
public:
    void postHistory(const QString &message) override { history.append(message); }
    void messageBox(const QString &text) override { messageBoxes.append(text); }
    void popup(const QString &text) override { popups.append(text); }
    void playSound() override { ++sounds; }
    void setRunning(bool isRunning) override { running = isRunning; }
    void showTab(int index) override { tab = index; }

    QStringList history; // in the order posted
    QStringList messageBoxes;
    QStringList popups;
    int sounds = 0;
    bool running = false;
    int tab = -1;
};

} // namespace quor
