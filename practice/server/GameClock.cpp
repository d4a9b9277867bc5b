/*
 * Computes game time from a pair of anchors, one real and one game, plus the real time since then
 * multiplied by the speed: 10 seconds at speed 60 add 600.
 */
#include "server/GameClock.h"

#include <utility>

namespace quor::practice {

GameClock::GameClock(RealClock realClock)
    : m_realClock(std::move(realClock))
    , m_anchorReal(m_realClock())
    , m_anchorGame(
          std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
              .count())
{ }

double GameClock::now() const
{
    const std::chrono::duration<double> real = m_realClock() - m_anchorReal;
    return m_anchorGame + real.count() * m_speed;
}

void GameClock::setSpeed(double factor)
{
    if (factor <= 0)
        return;
    // now() needs the old anchor and speed, so it comes first.
    m_anchorGame = now();
    m_anchorReal = m_realClock();
    m_speed = factor;
}

void GameClock::advance(double gameSeconds)
{
    if (gameSeconds > 0)
        m_anchorGame += gameSeconds;
}

} // namespace quor::practice
