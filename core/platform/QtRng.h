#pragma once

#include "platform/Rng.h"

#include <QRandomGenerator>

namespace quor {

// The real generator: one QRandomGenerator seeded from the clock when it is made.
class QtRng : public Rng {
public:
    QtRng();
    int uniform(int lo, int hi) override;

private:
    QRandomGenerator m_generator;
};

} // namespace quor
