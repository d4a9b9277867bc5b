#pragma once

#include "platform/Operator.h"

#include <functional>

namespace quor {

class AudioPlayer;
class MainWindow;
class PopupWindow;

// What the bot tells the person, at the window: the history list (and the log), message
// boxes, the popup, the sound, the run state of the buttons and the tab switches.
class WindowOperator : public Operator {
public:
    WindowOperator(MainWindow &window, PopupWindow &popup, AudioPlayer &audio);

    void postHistory(const QString &message) override;
    void messageBox(const QString &text) override;
    void popup(const QString &text) override;
    void playSound() override;
    void setRunning(bool running) override;
    void showTab(int index) override;

    // Where message boxes go instead of a modal box (tests, unattended runs).
    void setMessageHandler(std::function<void(const QString &)> handler)
    {
        m_messageHandler = std::move(handler);
    }

    // The finish action an option chooses: 0 nothing, 1 popup, 2 sound, 3 popup and sound.
    void notifyByFlag(int flag, const QString &message);

private:
    MainWindow &m_window;
    PopupWindow &m_popup;
    AudioPlayer &m_audio;
    std::function<void(const QString &)> m_messageHandler;
};

} // namespace quor
