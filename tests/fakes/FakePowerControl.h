#pragma once

#include "platform/PowerControl.h"

#include <functional>

namespace quor::test {

// Records the shutdown requests; a request fails with `failingCall` when it is set.
class FakePowerControl : public PowerControl {
public:
    void powerOff(Failure onFailure) override
    {
        ++requests;
        if (onRequest)
            onRequest();
        if (!failingCall.isEmpty())
            onFailure(failingCall);
    }
    int requests = 0;
    QString failingCall;
    std::function<void()> onRequest;
};

} // namespace quor::test
