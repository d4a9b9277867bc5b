#pragma once

#include "platform/Operator.h"

#include <functional>

namespace quor {

class AudioPlayer;
class DailyLog;
class MainWindow;
class PopupWindow;

// What the bot tells the person, at the window: the history list (and the log), message
// boxes, the popup, the sound, the run state of the buttons and the tab switches.
class WindowOperator : public Operator {
public:
    WindowOperator(MainWindow &window, PopupWindow &popup, AudioPlayer &audio);

    void postHistory(const QString &message) override;
    // The bot's message box: returns when the person has closed it.
    void messageBox(const QString &text) override;
    void popup(const QString &text) override;
    void playSound() override;
    void setRunning(bool running) override;
    void showTab(int index) override;
    // The bot's message boxes are notices as well ("stop", "version").
    void notice(const QString &kind, const QString &text) override;

    // A message box of the window's own (a settings file that cannot be read or saved, a
    // refused list entry): the person is at the screen, so it is no notice. It returns at
    // once (the box stays open), so a run goes on meanwhile.
    void showMessage(const QString &text);
    void setNoticeHandler(std::function<void(const QString &, const QString &)> handler)
    {
        m_noticeHandler = std::move(handler);
    }

    // Where message boxes go instead of a modal box (tests, unattended runs).
    void setMessageHandler(std::function<void(const QString &)> handler)
    {
        m_messageHandler = std::move(handler);
    }

    // The daily history files that every history line and message box also goes to.
    void setDailyLog(DailyLog *log) { m_log = log; }

    // The finish action an option chooses: 0 nothing, 1 popup, 2 sound, 3 popup and sound.
    void notifyByFlag(int flag, const QString &message);

private:
    enum class Wait { No, UntilClosed };
    void show(const QString &text, Wait wait);

    MainWindow &m_window;
    PopupWindow &m_popup;
    AudioPlayer &m_audio;
    std::function<void(const QString &)> m_messageHandler;
    DailyLog *m_log = nullptr;
    std::function<void(const QString &, const QString &)> m_noticeHandler;
};

} // namespace quor
