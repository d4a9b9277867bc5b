#pragma once

#include <QString>

#include <functional>

namespace quor {

// The named timers of the window (Timer1, Timer1ForReLogin, the cooldown timers...).
// A timer fires repeatedly every interval while it is enabled, like the original's
// window timers; the handlers that want a one-shot disable their own timer.
// Handlers run on the program's one thread, inside whatever wait is pumping events.
class Timers {
public:
    virtual ~Timers() = default;

    virtual void setHandler(const QString &name, std::function<void()> handler) = 0;
    virtual void setInterval(const QString &name, int ms) = 0;
    virtual int interval(const QString &name) const = 0;
    virtual void setEnabled(const QString &name, bool enabled) = 0;
    virtual bool isEnabled(const QString &name) const = 0;
};

} // namespace quor
