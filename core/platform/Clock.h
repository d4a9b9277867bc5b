#pragma once

#include <QtGlobal>

namespace quor {

// The time every wait of the bot is measured with. Tests run on a virtual one.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic scale.
    virtual qint64 nowMs() const = 0;
};

} // namespace quor
