#pragma once

#include "BotRuntime.h"
#include "HeadlessOperator.h"
#include "HeadlessStatusLines.h"
#include "PracticeGame.h"
#include "ProbeOptions.h"
#include "ProbeServer.h"
#include "cycle/SettingsSaver.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quor {

// The bot without a window: the settings file beside the program, history lines on
// standard output, one run started at once in the chosen run mode, and an exit when the
// bot has nothing more to do:
//
// - a signal (SIGTERM, SIGINT, SIGHUP) runs the Stop command, disarms the restart timers
//   and ends the program once the run has unwound: status 0 (CleanStop);
// - a run that ends with a restart timer armed (an error page, the game's login form)
//   keeps the program waiting for the restart, which continues in the run mode kept;
// - a run that ends by itself with no restart armed (a message such as the version
//   notice, missing credentials, the chat, a level too low, an unexpected error) ends the
//   program with status 1 (Failure), and so do settings that cannot be read; with --park
//   the program stays instead (park()): the browsers stopped, the status "needs a
//   person", until a signal ends it with status 0;
// - the daily schedules run as in the window: while one of them will start the bot, the
//   program waits for it; a run that a schedule stopped, with no schedule to start
//   another, ends the program with status 0, and so does a schedule that closes the
//   program (once the run on the stack has unwound).
//
// With --listen the probes (ProbeServer: /healthz, /readyz, /metrics) answer from the
// bot's status; before the bot is made (or when it never is) from the runner's own.
//
// With --practice (setPractice) the runner starts the practice game that ships with the
// program and plays it with the demo account, on an account folder of its own (the
// caller's temporary one): the addresses and the account for this run only.
//
// The runner never saves the settings file.
class HeadlessRunner {
public:
    enum class Mode { Full, MetroOnly, JobOnly };
    enum Status { CleanStop = 0, Failure = 1, Usage = 2 };

    // The run mode named by the program's one optional argument: none or "start" the full
    // cycle, "metro" the metro only, "job" the fast-food job only; nullopt for anything
    // else.
    static std::optional<Mode> parseMode(const QStringList &arguments);
    // Takes "--practice" out of `arguments`; whether it was there.
    static bool takePractice(QStringList &arguments);
    static QString usage();

    explicit HeadlessRunner(Mode mode);
    HeadlessRunner(Mode mode, BotRuntime::Setup setup);

    // --listen and --park; before openProbes() and prepare().
    void setProbeOptions(const ProbeOptions &options) { m_probeOptions = options; }
    // Listens for the probes when asked to (a line says where); false when the port
    // cannot be opened (said on standard output).
    bool openProbes();

    // The practice game instead of the settings file's server and account; before
    // prepare(). `program`: the server to run, empty for the installed one.
    void setPractice(bool on, const QString &program = {});
    bool practice() const { return m_practiceOn; }
    // Loads the settings and builds the bot; on failure tells why on standard output and
    // returns false.
    bool prepare();
    // Opens the start pages and starts the run from the event loop; the event loop ends
    // (QCoreApplication::exit) with the program's status.
    void start();
    // A signal: Stop, then quit as soon as nothing of the bot is on the call stack.
    void requestStop();
    // Stays up for a person: the browsers stopped, no entry into the bot any more, the
    // status "needs a person" and parked, until a signal (status 0).
    void park();
    bool parks() const { return m_probeOptions.park; }

    int status() const { return m_status; }
    BotRuntime &runtime() { return m_runtime; }

private:
    // Runs one entry into the bot (the start command, a restart handler) and decides,
    // once the outermost one returns, whether the program goes on.
    void enter(const std::function<void()> &command);
    void settle();
    void finish(int status);
    void note(const QString &text);
    void startSchedules(Bot &bot);
    BotStatus &probeStatus();

    Mode m_mode;
    HeadlessOperator m_operator;
    BotRuntime m_runtime;
    NoSettingsSaver m_saver;
    std::unique_ptr<HeadlessStatusLines> m_statusLines; // on the runtime's bot
    ProbeOptions m_probeOptions;
    BotStatus m_ownStatus; // the probes' status while there is no bot
    std::unique_ptr<ProbeServer> m_probes;
    bool m_parked = false;
    int m_depth = 0;
    bool m_signalled = false;
    bool m_finished = false;
    bool m_scheduledStop = false; // the last run was stopped by a schedule
    int m_status = CleanStop;
    bool m_practiceOn = false;
    QString m_practiceProgram;
    std::unique_ptr<PracticeGame> m_practice; // ends before the runtime's browsers
};

} // namespace quor
