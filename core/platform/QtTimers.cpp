/*
 * Keeps timers and handlers in two tables under the same names. The setters go through timer(),
 * which makes a missing timer stopped and with the default interval; the getters create nothing
 * and answer as for such a fresh timer. A timeout looks its handler up by name, so a handler can
 * be replaced without a new connection, and a timer without one fires to no effect.
 */
#include "platform/QtTimers.h"

#include <QTimer>

namespace quor {

namespace {
constexpr int DefaultIntervalMs = 1000;
}

QtTimers::QtTimers() = default;
QtTimers::~QtTimers() = default;

QTimer *QtTimers::timer(const QString &name)
{
    auto it = m_timers.find(name);
    if (it != m_timers.end())
        return *it;
    auto *t = new QTimer(&m_owner);
    t->setInterval(DefaultIntervalMs);
    QObject::connect(t, &QTimer::timeout, &m_owner, [this, name] {
        // Copied: the handler may replace itself while it runs.
        const auto handler = m_handlers.value(name);
        if (handler)
            handler();
    });
    m_timers.insert(name, t);
    return t;
}

void QtTimers::setHandler(const QString &name, std::function<void()> handler)
{
    timer(name);
    m_handlers[name] = std::move(handler);
}

void QtTimers::setInterval(const QString &name, int ms)
{
    QTimer *t = timer(name);
    if (t->interval() == ms)
        return;
    t->setInterval(ms); // restarts the count of an active timer
}

int QtTimers::interval(const QString &name) const
{
    const QTimer *t = m_timers.value(name);
    return t ? t->interval() : DefaultIntervalMs;
}

void QtTimers::setEnabled(const QString &name, bool enabled)
{
    QTimer *t = timer(name);
    // QTimer::start() on an active timer would begin its count again, so a repeated enable must
    // not reach it.
    if (enabled == t->isActive())
        return;
    if (enabled)
        t->start();
    else
        t->stop();
}

bool QtTimers::isEnabled(const QString &name) const
{
    const QTimer *t = m_timers.value(name);
    return t && t->isActive();
}

} // namespace quor
