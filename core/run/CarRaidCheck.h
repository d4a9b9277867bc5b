#pragma once

#include "run/StepResult.h"

#include <functional>

namespace quor {

// The car raid as the long waits see it: every wait that may last (the health wait, the
// opponent loop, the patrol, the ore search, the rat hunt, the shift) asks whether a raid
// is due and, when it is, runs it and ends with the next pass. The car raid fills both
// entries; while they are empty no raid is ever due.
struct CarRaidCheck {
    std::function<bool()> CheckBombCar;
    std::function<StepResult()> GoToBombCar;

    bool due() const { return CheckBombCar && GoToBombCar && CheckBombCar(); }
};

} // namespace quor
