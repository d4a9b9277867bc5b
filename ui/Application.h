#pragma once

#include "PageView.h"

#include <QObject>
#include <QString>

#include <memory>

namespace quor {

class AudioPlayer;
class BotRuntime;
class BotWiring;
class ControlBinder;
class ControlValues;
class MainWindow;
class PopupWindow;
class SettingsStore;
class WindowOperator;

// The program with its window: on the shared runtime (platform, settings file, browsers
// and bot; see BotRuntime) it creates the main window, the popup and the player, loads
// the settings, opens the pages and wires the window's commands to the bot.
class Application : public QObject {
    Q_OBJECT
public:
    struct Setup {
        PageViewFactory views; // empty: the runtime's real browsers; set: no browsers, no bot
        QString settingsFile; // empty: "Quor.ini" beside the program
        QString secretKeyDir; // empty: the user's private data folder
        QString browserStorage; // empty: the user's data folder (cookies, log-in)
    };

    Application();
    explicit Application(Setup setup, QObject *parent = nullptr);
    ~Application() override;

    // The start-up, in order; shows the window maximised unless `show` is false (tests).
    void start(bool show = true);

    // "Сохранить изменения", and the save when the user leaves a tab with unsaved changes.
    void saveSettings();

    MainWindow &window() const { return *m_window; }
    PopupWindow &popup() const { return *m_popup; }
    AudioPlayer &audio() const { return *m_audio; }
    WindowOperator &windowOperator() const { return *m_operator; }
    SettingsStore &settings() const;
    ControlValues &controlValues() const;
    ControlBinder &binder() const { return *m_binder; }
    // The runtime; without browsers or bot when the views came from the setup (tests).
    BotRuntime &runtime() const { return *m_runtime; }

private:
    void wireNotebook();
    void wireSettings();
    void afterLoadOrSave();
    void quit();

    std::unique_ptr<BotRuntime> m_runtime; // outlives the window's views
    SettingsStore &m_store;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<PopupWindow> m_popup;
    std::unique_ptr<AudioPlayer> m_audio;
    std::unique_ptr<WindowOperator> m_operator;
    std::unique_ptr<ControlBinder> m_binder;
    std::unique_ptr<BotWiring> m_bot; // only with the real browsers
};

} // namespace quor
