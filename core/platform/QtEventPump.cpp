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
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventPump::sleepUntil(qint64 deadlineMs)
{
    if (m_pendingWake) {
        m_pendingWake = false;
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
    loop.exec();
    m_loops.erase(std::find(m_loops.begin(), m_loops.end(), &loop));
}

void QtEventPump::wake()
{
    if (m_loops.empty()) {
        m_pendingWake = true;
        return;
    }
    for (QEventLoop *loop : m_loops)
        loop->quit();
}

} // namespace quor
