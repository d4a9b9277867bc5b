#pragma once

#include <QTime>

namespace quor {

// The time of day on the user's clock, for what happens at a set hour and minute (the
// scheduled actions). Waits never use it: they go by the monotonic Clock.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual QTime localTime() const = 0;
};

class SystemWallClock : public WallClock {
public:
    QTime localTime() const override { return QTime::currentTime(); }
};

} // namespace quor
