#pragma once

#include "ServerAddresses.h"
#include "context/BotContext.h"
#include "cycle/PassLadder.h"
#include "settings/Settings.h"

#include <QString>

#include <functional>
#include <vector>

namespace quor {

class Browser;
class ElementActions;
class Operator;
class PageDriver;
class RunControl;
class Timers;

// The bot's cycle: the start commands, which run a whole run inside their call (the
// window stays responsive because every wait pumps events), the Stop command, and the
// two restart timers `Timer1` (after a server error page) and `Timer1ForReLogin`
// (after the game asked for a new log-in).
//
// A run: buttons, timers and the per-run permissions are reset, the maker's page is
// checked for a version notice, the game is logged into when it shows its login form,
// then passes run until a step ends the run. A log-in the game refuses (the login form
// again) is tried again by Timer1ForReLogin; the third refusal in a row of the same
// credentials stops with a message box and no restart. A stored password that did not
// open is never sent: the run stops with its message. A pass walks the ladder (PassLadder);
// a pass that no step ended (in the full mode, until the alleys exist) ends with the
// page pause.
//
// One run at a time: a start command while a run lasts does nothing, unless the Stop
// command has ended that run (a scheduled "stop, then start", or "Стоп" then "Старт"
// before it has unwound): the new run then begins at once, inside the wait the stopped
// run is leaving, and that run ends when the new one returns, however the new one ended
// (also by an error, which leaves the Stop flag clear). An error that an
// element action passes on (PageError), or any other exception inside a run, ends the
// run: its text goes to the history and to a message box, and the buttons stay as in a
// run (pressing "Стоп" makes the window idle again).
class Cycle {
public:
    // `servers` is read at the moment of use and must outlive the cycle.
    // `maker`: the browser of the maker's-site tab.
    Cycle(BotContext &ctx, Browser &maker, const ServerAddresses &servers);

    // The Start command: runs in the run mode as it is, which a restart after an error page
    // keeps. Returns when the run ends. While a server address is still a placeholder no
    // run starts: a message box says where to set the addresses.
    void Start();
    // "Старт", "Только метро", "Только шаурб.": each sets its run mode and runs the Start
    // command, so "Старт" pressed while a restart of a metro-only run is armed runs the
    // full cycle, as the person asked.
    void StartFullCycle();
    void StartMetroOnly();
    void StartJobOnly();
    // "Стоп": may run at any time, also from inside a wait of the run.
    void Stop();

    // The restart handlers (the timers call them; tests may too).
    void Timer1Timer();
    void Timer1ForReLoginTimer();

    PassLadder &ladder() { return m_ladder; }
    // Resets of the activities' per-run permissions, run by every start.
    void addRunReset(std::function<void()> reset) { m_runResets.push_back(std::move(reset)); }

    bool isRunning() const { return m_running > 0; }

private:
    // The Start command's steps; false when the run ended before the passes.
    void run();
    bool versionIsCurrent();
    bool logIn();
    void runPasses();
    // No run lasts, or the one that lasts has been stopped.
    bool mayStart() const;

    BotContext &m_ctx;
    Browser &m_maker;
    const Settings &m_settings;
    const ServerAddresses &m_servers;
    PassLadder m_ladder;
    std::vector<std::function<void()>> m_runResets;
    // Log-ins sent in a row that the game answered with the login form again, and the
    // credentials (their hash) they were sent with; a log-in let in resets the count.
    static constexpr int MaxRefusedLogIns = 3;
    int m_refusedLogIns = 0;
    size_t m_refusedCredentials = 0;
    int m_running = 0; // runs in progress: a second only inside a stopped one's wait
    unsigned m_starts = 0; // runs started so far
};

} // namespace quor
