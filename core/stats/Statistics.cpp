/*
 * Sums the ore counters on refresh and derives hourly gains from the growth of that sum. An hourly
 * tick uses the total of the last refresh, so ore added without one falls into a later hour.
 */
#include "Statistics.h"

namespace quor {

void Statistics::refresh()
{
    m_totalOre = robbedOre + thimblesOre + metroOre;
    if (m_listener)
        m_listener();
}

void Statistics::hourlyTick()
{
    const qint64 hourOre = qint64(m_totalOre) - m_storedSum;
    m_hourlyOre.append(int(hourOre));
    m_storedSum += hourOre;
    m_orePerHour = roundHalfEven(m_totalOre, m_hourlyOre.size());
    refresh();
}

int Statistics::roundHalfEven(qint64 numerator, qint64 denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    if (remainder < 0) { // floor division
        quotient -= 1;
        remainder += denominator;
    }
    // Comparing doubled remainders avoids fractions: 5/2 stays 2, 7/2 becomes 4, and -5/2, floored
    // to -3, becomes -2.
    const qint64 twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        quotient += 1;
    return int(quotient);
}

int Statistics::addSaturated(int counter, qint64 amount)
{
    return int(std::clamp<qint64>(qint64(counter) + amount, INT_MIN, INT_MAX));
}

} // namespace quor
