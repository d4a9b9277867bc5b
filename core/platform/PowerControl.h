#pragma once

#include <QString>

#include <functional>

namespace quor {

// Shutting the computer down. The request goes out and the caller goes on at once, as
// the system takes its time (it may ask the user first); a request that cannot be made
// or that is refused calls onFailure, now or later, with the failing call's name (for
// example "PowerOff()").
class PowerControl {
public:
    using Failure = std::function<void(const QString &call)>;

    virtual ~PowerControl() = default;
    virtual void powerOff(Failure onFailure) = 0;
};

} // namespace quor
