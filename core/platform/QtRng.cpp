/*
 * Maps a range with both ends included onto the generator's half-open one.
 */
#include "platform/QtRng.h"

#include <QDateTime>

namespace quor {

QtRng::QtRng()
    : m_generator(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()))
{ }

int QtRng::uniform(int lo, int hi)
{
    if (hi <= lo)
        return lo;
    // In 64 bits hi + 1 cannot overflow, even at INT_MAX.
    return static_cast<int>(m_generator.bounded(qint64(lo), qint64(hi) + 1));
}

} // namespace quor
