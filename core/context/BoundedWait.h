#pragma once

#include "run/BotStatus.h"
#include "run/StepResult.h"

#include <optional>

namespace quor {

struct BotContext;
struct WaitKind;

// One wait that polls a game page, announced and bounded: while it lives the status says
// what the bot waits for, until when the page's countdown promises, and when the wait is
// given up (its kind's ceiling from the wait's start). When it ends the activity of
// before is shown again.
//
//     BoundedWait wait(ctx, Waits::Patrol);
//     while (!over) {
//         ... Delay, copy, Stop ...
//         wait.expectEndIn(countdownSeconds);
//         if (wait.overdue())
//             return wait.giveUp();
//     }
class BoundedWait {
public:
    BoundedWait(BotContext &ctx, const WaitKind &kind);
    ~BoundedWait();
    BoundedWait(const BoundedWait &) = delete;
    BoundedWait &operator=(const BoundedWait &) = delete;

    // The countdown the page shows, in seconds from now (nothing: none is shown).
    void expectEndIn(std::optional<qint64> seconds);
    // The countdown of the main page's title ("<TITLE>[01:02:03] …"), when it shows one.
    void expectEndFromTitle();
    // The ceiling has passed.
    bool overdue() const;
    // Past the ceiling: a history line naming the wait and the page title seen, then the
    // error-page road (the Stop command keeping the run mode, the restart by Timer1);
    // the same wait given up three times in a row sends the "stall" notice. EndOfRun.
    StepResult giveUp();

    // How many give-ups of one wait in a row send the notice.
    static constexpr int StallNoticeAfter = 3;

private:
    BotContext &m_ctx;
    const WaitKind &m_kind;
    BotStatus::Activity m_before;
    qint64 m_ceilingMs;
};

// The countdown at the start of a page title, "<TITLE>[hh:mm:ss]", in seconds.
std::optional<qint64> titleCountdownSeconds(const QString &pageText);
// The title of a page ("<TITLE>…</TITLE>"), empty when it has none.
QString pageTitle(const QString &pageText);

} // namespace quor
