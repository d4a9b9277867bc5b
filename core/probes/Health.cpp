#include "probes/Health.h"

#include "context/Waits.h"
#include "run/BotStatus.h"

#include <algorithm>
#include <cmath>

namespace quor {

namespace {

QString minutes(qint64 ms)
{
    return QStringLiteral("%1 min").arg(std::max<qint64>(0, ms) / 60000);
}

qint64 gameTime(qint64 ms)
{
    return std::llround(double(ms) / Waits::gameSpeed());
}

} // namespace

Health Health::judge(const BotStatus &status, qint64 nowMs)
{
    switch (status.standing()) {
    case BotStatus::Standing::NeedsPerson:
        return { true, QStringLiteral("ok (stopped: needs a person)") };
    case BotStatus::Standing::AwaitingSchedule:
        return { true, QStringLiteral("ok (waiting for a daily schedule)") };
    case BotStatus::Standing::Playing:
        break;
    }
    const std::optional<qint64> lastPage = status.lastPageMs();
    const qint64 progressMs = lastPage.value_or(status.startedMs());
    const qint64 grace = gameTime(CeilingGraceMs);
    qint64 deadline = progressMs + gameTime(PageSilenceMs);
    const BotStatus::Activity &activity = status.activity();
    if (activity.ceilingMs)
        deadline = std::max(deadline, *activity.ceilingMs + grace);
    // The first restart after good passes may wait out a long reconnect delay of the
    // settings; the restarts after it are a loop and get no such time.
    if (activity.label == BotStatus::WaitingForRestart && status.restartsInRow() == 0
        && activity.expectedEndMs)
        deadline = std::max(deadline, *activity.expectedEndMs + grace);
    if (nowMs <= deadline)
        return { true, QStringLiteral("ok") };

    QString reason = lastPage
        ? QStringLiteral("no good page for %1").arg(minutes(nowMs - *lastPage))
        : QStringLiteral("no good page since the start %1 ago").arg(minutes(nowMs - progressMs));
    if (activity.ceilingMs) {
        reason += QStringLiteral("; the wait «%1» is past its ceiling by %2")
                      .arg(activity.label, minutes(nowMs - *activity.ceilingMs));
    } else {
        reason += QStringLiteral("; now «%1» for %2")
                      .arg(activity.label, minutes(nowMs - activity.sinceMs));
    }
    if (status.restartsInRow() > 0)
        reason += QStringLiteral("; restarts in a row: %1").arg(status.restartsInRow());
    return { false, reason };
}

Readiness Readiness::judge(const BotStatus &status)
{
    if (status.standing() != BotStatus::Standing::NeedsPerson)
        return { true, QStringLiteral("ok") };
    return { false,
        status.parked() ? QStringLiteral("stopped: needs a person (parked until SIGTERM)")
                        : QStringLiteral("stopped: needs a person") };
}

} // namespace quor
