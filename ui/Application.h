#pragma once

#include "PageView.h"
#include "platform/QtRng.h"

#include <QObject>
#include <QString>

#include <memory>

namespace quor {

class AudioPlayer;
class BotWiring;
class ControlBinder;
class ControlValues;
class EngineBrowsers;
class MainWindow;
class PopupWindow;
class SecretBox;
class SettingsStore;
class WindowOperator;

// The program with its window: creates the main window, the popup and the player, loads
// the settings, opens the pages and wires the window's commands.
class Application : public QObject {
    Q_OBJECT
public:
    struct Setup {
        PageViewFactory views; // empty: the real browsers (EngineBrowsers)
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
    SettingsStore &settings() const { return *m_store; }
    ControlValues &controlValues() const { return *m_values; }
    ControlBinder &binder() const { return *m_binder; }

    // The real browsers and the bot; null when the views came from the setup (tests).
    EngineBrowsers *browsers() const { return m_browsers.get(); }
    BotWiring *bot() const { return m_bot.get(); }

private:
    void wireNotebook();
    void wireSettings();
    void afterLoadOrSave();
    void quit();

    QtRng m_rng; // the one generator of every draw: the bot's and the image buttons'
    std::unique_ptr<EngineBrowsers> m_browsers; // outlives the window's views
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<PopupWindow> m_popup;
    std::unique_ptr<AudioPlayer> m_audio;
    std::unique_ptr<WindowOperator> m_operator;
    std::unique_ptr<ControlValues> m_values;
    std::unique_ptr<SecretBox> m_secrets;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<ControlBinder> m_binder;
    std::unique_ptr<BotWiring> m_bot; // only with the real browsers
};

} // namespace quor
