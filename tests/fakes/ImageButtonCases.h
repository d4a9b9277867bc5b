#pragma once

#include "platform/Rng.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quor::test {

// Answers the upper bound of every draw and records the ranges asked for.
class UpperBoundRng : public Rng {
public:
    int uniform(int lo, int hi) override
    {
        ranges.emplace_back(lo, hi);
        return hi;
    }
    std::vector<std::pair<int, int>> ranges;
};

// The nine image buttons with the upper bounds of their position ranges; the lower bounds
// are 10 (x) and 5 (y) for every button.
struct ButtonCase {
    const char *name;
    int xTo, yTo;
};

inline auto nineButtons()
{
    return testing::Values(ButtonCase { "doit", 69, 16 }, ButtonCase { "name_search", 69, 16 },
        ButtonCase { "do_give_money", 79, 19 }, ButtonCase { "auto_search", 129, 19 },
        ButtonCase { "do", 79, 19 }, ButtonCase { "do_buy", 54, 21 },
        ButtonCase { "do_search", 79, 19 }, ButtonCase { "do_attack", 79, 19 },
        ButtonCase { "do_watch", 79, 19 });
}

inline std::string buttonCaseName(const testing::TestParamInfo<ButtonCase> &param)
{
    return param.param.name;
}

} // namespace quor::test
