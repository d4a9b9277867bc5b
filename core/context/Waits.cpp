/*
 * Defines the wait kinds and turns each into a ceiling in milliseconds: longest duration plus
 * margin, divided by one game speed that is read from the environment and shared by them all.
 */
#include "context/Waits.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace quor {

namespace {

constexpr qint64 Minute = 60 * 1000;
constexpr qint64 Hour = 60 * Minute;
constexpr qint64 Margin = 15 * Minute;

} // namespace

namespace Waits {

const WaitKind Health { QStringLiteral("Восстановление здоровья"), 4 * Hour, Margin };
const WaitKind Wanted { QStringLiteral("Снижение розыска"), 12 * Hour, Margin };
const WaitKind NextAttack { QStringLiteral("Отдых после драки"), 2 * Hour, Margin };
const WaitKind Release { QStringLiteral("Ожидание освобождения"), 24 * Hour, Margin };
const WaitKind OpponentSearch { QStringLiteral("Поиск противника"), 2 * Hour, Margin };
const WaitKind Patrol { QStringLiteral("Патруль"), 120 * Minute, Margin };
const WaitKind OreSearch { QStringLiteral("Поиск руды"), 90 * Minute, Margin };
const WaitKind RatHunt { QStringLiteral("Охота на крысомаху"), 90 * Minute, Margin };
const WaitKind Shift { QStringLiteral("Смена в шаурбургерсе"), 8 * Hour, Margin };
const WaitKind Thimbles { QStringLiteral("Наперстки"), 15 * Minute, 5 * Minute };

const std::vector<const WaitKind *> &all()
{
    // Holds pointers to the constants above, not copies; a new kind has to be added here by hand
    // to be listed.
    static const std::vector<const WaitKind *> kinds { &Health, &Wanted, &NextAttack, &Release,
        &OpponentSearch, &Patrol, &OreSearch, &RatHunt, &Shift, &Thimbles };
    return kinds;
}

double gameSpeed()
{
    static const double speed = [] {
        bool ok = false;
        const double value = qEnvironmentVariable("QUOR_GAME_SPEED").toDouble(&ok);
        // Unparsable or non-finite values give 1 and 0.5 is raised to 1, so a ceiling is never
        // lengthened and the division never meets zero.
        return ok && std::isfinite(value) ? std::max(1.0, value) : 1.0;
    }();
    return speed;
}

} // namespace Waits

qint64 WaitKind::ceilingMs() const
{
    // Patrol at speed 10: 120 + 15 minutes is 8100000 ms, which gives 810000 ms.
    return std::llround(double(longestMs + marginMs) / Waits::gameSpeed());
}

} // namespace quor
