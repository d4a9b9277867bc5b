#pragma once

#include "PageView.h"
#include "ServerAddresses.h"

#include <QObject>
#include <QString>

#include <memory>

namespace quor {

class AudioPlayer;
class BotRuntime;
class BotWiring;
class ControlBinder;
class ControlValues;
class FirstRunBanner;
class MainWindow;
class PracticeGame;
class PopupWindow;
class SettingsStore;
class WallClock;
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
        QString logsDir; // empty: the folder "logs" beside the settings file
        QString accountDir; // empty: the default account folder (made owner-only at start)
        const WallClock *wallClock = nullptr; // null: the system's clock (the schedules)
        // Starts the practice game right after the start-up ("--practice").
        bool practice = false;
        // The practice server to run; empty: the installed one (PracticeGame). Tests.
        QString practiceProgram {};
    };

    Application();
    explicit Application(Setup setup, QObject *parent = nullptr);
    ~Application() override;

    // The start-up, in order; shows the window maximised unless `show` is false (tests).
    void start(bool show = true);

    // "Сохранить изменения", and the save when the user leaves a tab with unsaved changes:
    // an error shows in a message box.
    void saveSettings();
    // The save of the cycle's first step: no message box (the cycle posts the error and
    // notifies); the error text, empty when saved.
    QString saveQuietly();

    // «Учебная игра»: the practice game that ships with the program on a free loopback
    // port, its addresses and demo account for this run only (SettingsStore's session
    // account: never shown in the settings, never saved), its pages in the tabs, then
    // «Старт» pressed on it. Once per program run; an error shows in a message box.
    void startPractice();
    bool practiceRuns() const;
    PracticeGame *practiceGame() const { return m_practice.get(); }
    FirstRunBanner &banner() const { return *m_banner; }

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
    // Opens the four pages at the settings' addresses (and names the window after the
    // maker's site).
    void openServerPages();
    void quit();
    // The banner as the addresses and the practice mode say.
    void updateBanner();
    // A schedule's message box with a title of its own (a failed shutdown).
    static void showErrorBox(const QString &title, const QString &text);

    std::unique_ptr<BotRuntime> m_runtime; // outlives the window's views
    SettingsStore &m_store;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<PopupWindow> m_popup;
    std::unique_ptr<AudioPlayer> m_audio;
    std::unique_ptr<WindowOperator> m_operator;
    std::unique_ptr<ControlBinder> m_binder;
    ServerAddresses m_openedServer; // the addresses the pages were opened at
    std::unique_ptr<BotWiring> m_bot; // only with the real browsers
    FirstRunBanner *m_banner = nullptr; // the window's
    bool m_practiceAtStart = false;
    QString m_practiceProgram;
    // The control whose text stopped the last save (empty: none).
    QString m_lastSaveControl;
    std::unique_ptr<PracticeGame> m_practice; // ends before the bot and the browsers
};

} // namespace quor
