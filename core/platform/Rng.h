#pragma once

namespace quor {

// Every random draw of the bot comes from one generator.
class Rng {
public:
    virtual ~Rng() = default;
    // A whole number drawn uniformly from lo ... hi, both included. When hi < lo the
    // result is lo.
    virtual int uniform(int lo, int hi) = 0;
};

} // namespace quor
