#pragma once

#include "Bot.h"
#include "OnDemandBrowser.h"
#include "WebEngineBrowser.h"
#include "account/DailyLog.h"
#include "platform/PowerControl.h"
#include "platform/QtEventPump.h"
#include "platform/QtRng.h"
#include "platform/QtTimers.h"
#include "platform/SteadyClock.h"
#include "platform/WallClock.h"
#include "schedule/Schedules.h"
#include "settings/ControlValues.h"
#include "settings/SettingsStore.h"
#include "stats/DailyStatistics.h"
#include "stats/Statistics.h"

#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class QWebEngineProfile;
class QWebEngineView;

namespace quor {

class Operator;
class SecretBox;
class SettingsSaver;
class WebhookSender;

// What every runner of the bot needs besides its way of showing things: the Qt platform
// (event pump, clock, named timers, one random generator), the settings file with the
// password's key, one persistent browser profile (the log-in survives a restart) and the
// bot's three browsers on it — the game browser (outgoing image-button positions drawn
// anew), the hidden second game browser (made when a step first needs it, with a view
// that no screen shows, so the engine runs it at full speed; let go after two minutes
// unused) and the maker's page (made
// for each start's version test and while its tab is shown, let go otherwise) — and the
// Bot built on all of them.
//
// The headless runner makes one with its Operator, then: loadSettings(), makeBot(saver),
// openStartPages(). The window makes one first (its tabs show the game and maker
// browsers), binds its notebook to store() and gives its Operator to makeBot() once its
// own objects exist; it opens the pages through its tabs. Needs a QApplication (the
// hidden view is a widget). Deleting it deletes the bot, the browsers and then the
// profile, which lets the engine write its cookies.
class BotRuntime {
public:
    struct Setup {
        QString settingsFile; // empty: settingsFilePath() ("Quor.ini" beside the program)
        QString secretKeyDir; // empty: the user's private data folder
        QString profileName = QStringLiteral("game");
        QString browserStorage; // empty: the profile's folder in the user's data directory
        QString logsDir; // empty: the folder "logs" beside the settings file
        // The account's folder ("--dir"); empty: the user's data folder of the program,
        // which holds the key and the profile (AccountFolder::defaultDir()).
        QString accountDir;
        // false: the settings alone, no profile, browsers or bot (window tests on blank
        // pages start no web engine).
        bool browsers = true;
        // The user's clock the daily schedules go by; null: the system's (tests put the
        // program's start just before a schedule's minute).
        const WallClock *wallClock = nullptr;
    };

    explicit BotRuntime(Operator &op);
    BotRuntime(Operator &op, Setup setup);
    // Without an Operator yet: give it to makeBot(saver, op).
    explicit BotRuntime(Setup setup);
    ~BotRuntime();

    // The Operator of the window, once it exists (before loadSettings): the history lines
    // of the start and of the daily log's failures go to it.
    void setOperator(Operator &op);

    // Makes the account's files owner-only (the folder, or without "--dir" the data
    // folder, the logs and the settings file: folders 0700, files 0600), with a history
    // line for each one that was not; reads the settings file (SettingsStore::load; a
    // missing file gives every default); then removes the daily history files older than
    // HistoryDays days; and reads the per-day statistics ("statistics.json" in the
    // account's folder), saved from then on once a minute and when the runtime goes.
    SettingsStore::Result loadSettings();
    // Builds the bot on the loaded settings and the "[Server]" addresses. Once. The bot
    // adds its loot to `statistics` (the window's box) or, without one, to the
    // runtime's own statistics().
    Bot &makeBot(SettingsSaver &saver);
    Bot &makeBot(SettingsSaver &saver, Operator &op, Statistics *statistics = nullptr);
    // The start pages in the window's start-up order: the maker's page (Maker +
    // "/?from=quor&ver=4.8") and the game's base address. The forum and the partner's
    // page are the window's own tabs.
    void openStartPages();

    static QString makerStartPage(const ServerAddresses &servers);

    // What the two daily schedules do beyond the bot's commands: end the program at once
    // without saving, and show a message box with a title of its own.
    struct ScheduleHooks {
        std::function<void()> closeProgram;
        std::function<void(const QString &title, const QString &text)> errorBox;
    };
    // Starts the two daily schedules on the bot (once, after makeBot): their timers run
    // from now on; shutting the computer down goes to the session manager.
    Schedules &startSchedules(Operator &op, ScheduleHooks hooks);
    bool hasSchedules() const { return m_schedules != nullptr; }
    Schedules &schedules() { return *m_schedules; }

    Bot &bot() { return *m_bot; }
    bool hasBot() const { return m_bot != nullptr; }
    bool hasBrowsers() const { return m_game != nullptr; }
    SettingsStore &store() { return *m_store; }
    ControlValues &controlValues() { return m_values; }
    Statistics &statistics() { return m_statistics; }
    // The account's totals per day; both the runtime's statistics and those given to
    // makeBot count into them.
    DailyStatistics &dailyStatistics() { return m_daily; }
    // Writes the per-day totals when they changed (the minute's timer and the end do).
    void saveDailyStatistics();
    // The daily history files; the runners' Operators write every history line to it.
    DailyLog &dailyLog() { return m_log; }
    // Sends the chosen notices to the "[Notify]" Webhook address; failures go to `op`'s
    // history (once per streak).
    WebhookSender &webhook() { return *m_webhook; }
    QtTimers &timers() { return m_timers; }
    // The monotonic clock of the bot's waits and status.
    const Clock &clock() const { return m_clock; }
    // Stops every browser and lets the engine drop its pages (the process stays, the
    // bot runs no more): for a runner that waits for a person without playing.
    void quietBrowsers();
    QtEventPump &pump() { return m_pump; }
    QtRng &rng() { return m_rng; }
    WebEngineBrowser &gameBrowser() { return *m_game; }
    OnDemandBrowser &secondBrowser() { return *m_second; }
    OnDemandBrowser &makerBrowser() { return *m_maker; }
    QWebEngineProfile *profile() const { return m_profile; }

private:
    Operator *m_operator = nullptr;
    QStringList m_privatePaths; // made owner-only at load, the account's folder first
    SteadyClock m_clock;
    QtEventPump m_pump { m_clock };
    QtTimers m_timers;
    QtRng m_rng;
    ControlValues m_values;
    DailyStatistics m_daily;
    QTimer m_dailySave; // once a minute
    Statistics m_statistics;
    std::unique_ptr<SecretBox> m_secrets;
    std::unique_ptr<SettingsStore> m_store;
    DailyLog m_log;
    std::unique_ptr<WebhookSender> m_webhook; // reads the store's settings
    QWebEngineProfile *m_profile = nullptr;
    std::unique_ptr<WebEngineBrowser> m_game;
    std::unique_ptr<OnDemandBrowser> m_second;
    std::unique_ptr<OnDemandBrowser> m_maker;
    std::unique_ptr<QWebEngineView> m_hiddenView;
    std::unique_ptr<Bot> m_bot;
    SystemWallClock m_systemWallClock;
    const WallClock *m_wallClock = &m_systemWallClock;
    std::unique_ptr<PowerControl> m_power;
    std::unique_ptr<Schedules> m_schedules; // before the bot it acts on goes
};

} // namespace quor
