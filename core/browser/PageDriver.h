#pragma once

#include "settings/Settings.h"

#include <QString>

#include <functional>

namespace quor {

class BotStatus;
class Browser;
class Clock;
class EventPump;
class Operator;
class Rng;
class RunControl;
class Timers;

// A copied page is an error page: it holds one of the server's error statuses (500, 502,
// 503, 504), the engine's no-connection item or its error body's comment.
bool isErrorPage(const QString &pageText);

// Loading and copying the pages of the two game browsers, the reactions to what a copy
// shows (server error pages, the chat frameset, the raid day, the login form), and the
// waits every activity uses (Delay, the page pause). The element actions are built on
// it (ElementActions).
//
// Every wait sleeps in the event loop until a browser event, a timer or its deadline,
// and returns at once when the Stop flag is set. No wait for a page lasts more than
// about 120 s: then the held load is ended (Browser::stop) and, except for the main
// copy, which goes on with what the page holds, the run takes the error-page road. A
// page that loads without a document (the engine gave it up) cannot be copied: the copy
// is empty and counts as an error page, so the run stops and restarts after the
// reconnect delay.
class PageDriver {
public:
    struct Platform {
        EventPump &pump;
        const Clock &clock;
        Rng &rng;
        Timers &timers;
        Operator &op;
        // What the bot is doing now: told of every page copied and every restart armed.
        BotStatus *status = nullptr;
    };

    PageDriver(Browser &main, Browser &second, Platform platform, RunControl &run,
        const Settings &settings);
    ~PageDriver();

    Browser &mainBrowser() { return m_main; }
    Browser &secondBrowser() { return m_second; }

    // The markup of the main (second) browser's page as last copied, "&amp;" as "&".
    const QString &PageText() const { return m_pageText; }
    const QString &PageText2() const { return m_pageText2; }
    // The browser whose page was copied last (the page scripts run in its window).
    Browser *CurrentWindow() const { return m_currentWindow; }
    bool RaidDay() const { return m_raidDay; }
    void setRaidDay(bool raidDay) { m_raidDay = raidDay; }

    // Navigates the main browser, copies (GetHTMLCode) and takes the page pause.
    bool GoToUrl(const QString &url);
    // Navigates the second browser, copies (GetHTMLCode5) and waits Delay(1).
    bool GoToUrl5(const QString &url);

    // Waits for the main browser's page (at most about 120 s; then its load is ended and
    // what it holds is copied), copies it into PageText and reacts to error pages, the
    // chat frameset, the raid day and the login form.
    void GetHTMLCode();
    // The same for the second browser into PageText2; reacts to error pages, the chat
    // frameset and the login form. A page that does not load in about 120 s is an error
    // page (its load is ended, nothing is copied).
    void GetHTMLCode5();
    // The main browser, reacting to error pages only (the Start command's copy before it
    // logs in); a page that does not load in about 120 s is an error page.
    void GetHTMLCodeWithOutCheckLogin();
    // Copies the page source of another browser (the maker's page) into PageText.
    // False when Stop ended the wait, or there was no source to copy (no document: the
    // text is emptied; a failed save: the text stays as it was). A page that does not
    // load in about 120 s is given up with a history line: the text is emptied, so the
    // version test passes and the run goes on.
    bool GetHTMLCodeForWebBrowser(Browser &browser);

    // A glitch of the browser in an action whose errors are not swallowed (the element
    // left the page, the renderer died, a call timed out): the error-page road, keeping
    // the run mode; nothing once Stop has ended the run. `what` names the action (a
    // developer-mode line).
    void BrowserGlitch(const QString &what);

    // Waits sec seconds plus 1 to 1000 ms; returns at once when the Stop flag is set.
    void Delay(double sec);
    // Delay of a whole number of seconds drawn from DelayForLoadedUrl ...
    // DelayForLoadedUrlTo (both included): taken after page loads and most clicks.
    void PagePause();

    // Arms the restart after an error page without the error page's own history line:
    // Timer1 after DelayForReconnect ... DelayForReconnectTo seconds (both included), and
    // "Рестарт бота через FROM-TO секунд.". The caller has run the Stop command.
    void armReconnectRestart();
    // A wait given up at its ceiling: the error-page road without the error page's own
    // line — the Stop command keeping the run mode, and the restart by Timer1.
    void takeErrorRoad();

    // The copies that met the login form so far (a refused log-in, or a session that
    // expired): the cycle tells the answer to the log-in it sent.
    quint64 loginFormsSeen() const { return m_loginFormsSeen; }
    // Whether the login form met with the credentials set arms the re-login restart (the
    // default) or only stops the run: the cycle's last try of a log-in the game keeps
    // refusing, which it ends with its own message.
    void setReLoginRestart(bool armed) { m_reLoginRestart = armed; }

    // Runs a script in the window of the page copied last; false when it failed.
    bool execScript(const QString &script);

    // Pumps events once (the element actions do it before a search).
    void pumpEvents();
    // How many page copies (any browser) and waits there have been so far: a pass that
    // adds none has neither seen a new page nor waited.
    quint64 copiesAndWaits() const { return m_copiesAndWaits; }
    const Settings &settings() const { return m_settings; }

private:
    enum class Wait { Loaded, Stopped, GaveUp };
    enum class Reactions { ErrorOnly, All, SecondBrowser };
    enum class ErrorDraw { ToIncluded, ToExcluded };

    // Sleeps until the browser's page has loaded (or failed for good: loaded without a
    // document), Stop ends the wait, or about 120 s have passed.
    Wait waitLoaded(Browser &browser);
    // A copy whose page did not load in time: its load is ended, the error-page road.
    void giveUp(Browser &browser, ErrorDraw draw, bool keepRunMode);
    // Copies the page text ("&amp;" as "&"); false, and an empty text, without a document.
    bool copy(Browser &browser, QString &pageText);
    void react(const QString &text, bool copied, Reactions reactions, ErrorDraw draw);
    void reactToErrorPage(ErrorDraw draw, bool keepRunMode);
    void armRestart(ErrorDraw draw);
    void reactToLoginForm();
    // The status: waiting for the restart armed to come in `ms`.
    void announceRestart(int ms);
    void postDeveloper(const QString &line);

    Browser &m_main;
    Browser &m_second;
    Platform m_platform;
    RunControl &m_run;
    const Settings &m_settings;

    QString m_pageText;
    QString m_pageText2;
    Browser *m_currentWindow = nullptr;
    bool m_raidDay = false;
    quint64 m_copiesAndWaits = 0;
    quint64 m_loginFormsSeen = 0;
    bool m_reLoginRestart = true;
};

} // namespace quor
