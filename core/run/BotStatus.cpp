/*
 * Keeps the current activity and the streak counts, with times in monotonic milliseconds, and
 * builds the Russian status line from them on request. Spans are computed from the clock when
 * line() is called, so nothing here ticks. setExpectedEnd() has to follow setActivity(), because a
 * new activity drops the old countdown. Flags gathered during a pass are settled by passEnded(),
 * which decides whether the streaks survive.
 */
#include "run/BotStatus.h"

#include "platform/Clock.h"

#include <algorithm>

namespace quor {

namespace {

// How long ago: "3 с", "12 мин", "2 ч".
QString agoText(qint64 ms)
{
    const qint64 seconds = std::max<qint64>(0, ms / 1000);
    if (seconds < 60)
        return QStringLiteral("%1 с").arg(seconds);
    if (seconds < 3600)
        return QStringLiteral("%1 мин").arg(seconds / 60);
    return QStringLiteral("%1 ч").arg(seconds / 3600);
}

} // namespace

BotStatus::BotStatus(const Clock &clock)
    : m_clock(clock)
{
    m_startedMs = m_clock.nowMs();
    m_activity.sinceMs = m_startedMs;
}

void BotStatus::setActivity(const QString &label, std::optional<qint64> ceilingMs)
{
    m_activity = Activity { label, m_clock.nowMs(), std::nullopt, ceilingMs };
    emit activityChanged();
}

void BotStatus::restore(const Activity &activity)
{
    // Only the label is compared, so a restored start time or ceiling changes without a signal.
    const bool changed = activity.label != m_activity.label;
    m_activity = activity;
    if (changed)
        emit activityChanged();
}

void BotStatus::setExpectedEnd(std::optional<qint64> endMs)
{
    m_activity.expectedEndMs = endMs;
}

void BotStatus::pageCopied()
{
    m_lastPageMs = m_clock.nowMs();
    ++m_counters.pagesRead;
}

int BotStatus::gaveUp(const QString &waitLabel)
{
    m_gaveUpThisPass = true;
    // Giving up waits A, A, B in turn returns 1, 2, 1.
    if (waitLabel != m_givenUpWait) {
        m_givenUpWait = waitLabel;
        m_givenUpInRow = 0;
    }
    return ++m_givenUpInRow;
}

void BotStatus::passEnded()
{
    // A give-up keeps both streaks even if the character page was read. The flags are cleared
    // either way, so each pass is judged alone.
    if (m_characterPageRead && !m_gaveUpThisPass) {
        m_restartsInRow = 0;
        m_givenUpWait.clear();
        m_givenUpInRow = 0;
    }
    m_characterPageRead = false;
    m_gaveUpThisPass = false;
}

QString spanText(qint64 ms)
{
    // Rounds up, so a countdown shows 0:00 only once its end is reached: 1001 ms gives 0:02, a
    // negative span 0:00.
    const qint64 seconds = std::max<qint64>(0, (ms + 999) / 1000);
    const qint64 h = seconds / 3600;
    const qint64 m = seconds / 60 % 60;
    const qint64 s = seconds % 60;
    const QString mmss = QStringLiteral("%1:%2")
                             .arg(m, h > 0 ? 2 : 1, 10, QLatin1Char('0'))
                             .arg(s, 2, 10, QLatin1Char('0'));
    return h > 0 ? QStringLiteral("%1:%2").arg(h).arg(mmss) : mmss;
}

QString BotStatus::line(const QDateTime &wallNow) const
{
    const qint64 now = m_clock.nowMs();
    // The monotonic difference is applied to the wall time: 60000 ms ahead at 14:31 gives 14:32.
    auto timeOfDay = [&](qint64 atMs) {
        return wallNow.addMSecs(atMs - now).toString(QStringLiteral("HH:mm"));
    };
    QString label = m_activity.label;
    if (!label.isEmpty())
        label[0] = label[0].toLower();
    QString text = QStringLiteral("Сейчас: ") + label;
    if (m_activity.expectedEndMs) {
        text += QStringLiteral(", до %1 (ещё %2)")
                    .arg(timeOfDay(*m_activity.expectedEndMs),
                        spanText(*m_activity.expectedEndMs - now));
    } else if (m_activity.label != Stopped) {
        text += QStringLiteral(", с %1 (уже %2)")
                    .arg(timeOfDay(m_activity.sinceMs), spanText(now - m_activity.sinceMs));
    }
    if (m_activity.ceilingMs && !m_activity.expectedEndMs)
        text += QStringLiteral(", не дольше чем до %1").arg(timeOfDay(*m_activity.ceilingMs));
    if (m_lastPageMs) {
        text += QStringLiteral(" · последняя страница %1 назад").arg(agoText(now - *m_lastPageMs));
    }
    if (m_restartsInRow > 0)
        text += QStringLiteral(" · рестартов подряд: %1").arg(m_restartsInRow);
    return text;
}

} // namespace quor
