#pragma once

#include <QtGlobal>

namespace quor {

// How the bot waits without freezing the window: every wait runs the event loop, so
// commands, timers and browser events keep being handled while the cycle waits.
class EventPump {
public:
    virtual ~EventPump() = default;

    // Handles the events that are pending now, and returns.
    virtual void processEvents() = 0;

    // Runs the event loop until the clock reaches deadlineMs or until wake() is called,
    // whichever comes first. It sleeps meanwhile: no busy polling.
    virtual void sleepUntil(qint64 deadlineMs) = 0;

    // Ends the sleep in progress early (a browser event, the Stop command, a timer).
    virtual void wake() = 0;
};

} // namespace quor
