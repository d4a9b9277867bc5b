/*
 * Waits by running nested event loops and keeps account of wakes by nesting depth. A sleep first
 * uses up a pending wake or a deadline already past, handling events once in either case;
 * otherwise it lists its loop, so that wake() can quit it, and runs it one level deeper.
 */
#include "platform/QtEventPump.h"

#include "platform/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace quor {

QtEventPump::QtEventPump(const Clock &clock)
    : m_clock(clock)
{ }

void QtEventPump::processEvents()
{
    ++m_depth;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --m_depth;
}

// A handler run by a sleep at level 0 wakes at depth 1, so m_wokenUpTo becomes 1; back at level 0
// the sleeper takes it and leaves -1.
bool QtEventPump::takeWake()
{
    if (m_wokenUpTo < m_depth)
        return false;
    m_wokenUpTo = m_depth - 1; // outer waiters keep theirs
    return true;
}

void QtEventPump::sleepUntil(qint64 deadlineMs)
{
    if (takeWake()) {
        processEvents();
        return;
    }
    const qint64 remaining = deadlineMs - m_clock.nowMs();
    if (remaining <= 0) {
        processEvents();
        return;
    }

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(remaining < 2000 ? Qt::PreciseTimer : Qt::CoarseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(std::min<qint64>(remaining, INT_MAX)));

    m_loops.push_back(&loop);
    ++m_depth;
    loop.exec();
    --m_depth;
    m_loops.erase(std::find(m_loops.begin(), m_loops.end(), &loop));
    takeWake(); // the waiter looks at its condition again now
}

void QtEventPump::wake()
{
    m_wokenUpTo = std::max(m_wokenUpTo, m_depth);
    for (QEventLoop *loop : m_loops)
        loop->quit();
}

} // namespace quor
