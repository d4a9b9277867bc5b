#pragma once

#include "platform/Timers.h"

#include <QHash>
#include <QObject>

class QTimer;

namespace quor {

// The real named timers: one QTimer per name, made on first use. A timer repeats while
// it is enabled; enabling an enabled timer changes nothing, and a new interval while it
// is enabled starts its count again (as the original window timers did).
class QtTimers : public Timers {
public:
    QtTimers();
    ~QtTimers() override;

    void setHandler(const QString &name, std::function<void()> handler) override;
    void setInterval(const QString &name, int ms) override;
    int interval(const QString &name) const override;
    void setEnabled(const QString &name, bool enabled) override;
    bool isEnabled(const QString &name) const override;

private:
    QTimer *timer(const QString &name);

    QObject m_owner;
    QHash<QString, QTimer *> m_timers;
    QHash<QString, std::function<void()>> m_handlers;
};

} // namespace quor
