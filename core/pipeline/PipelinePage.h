#pragma once

#include <QString>

namespace quor {

// What the oil pipeline reads from its pages. Plain functions of the page text.
namespace PipelinePage {

// The ways there: the street's link, then the pipeline's.
inline const QString StreetLink = QStringLiteral("/tverskaya");
inline const QString PipelineLink = QStringLiteral("/neft");
// The pipeline rests: the next bribe-taker comes later (or at once, for a price).
inline const QString Resting = QStringLiteral("сразу - ");
// The bribe-taker's attack button's click handler.
inline const QString Attack = QStringLiteral("neftAttack");
// The fight's result names the winner after this marker.
inline const QString Winner = QStringLiteral("Победитель: <B><B>");
// A passed valve's tick; the valve's number (1 … 16) follows.
inline const QString Tick = QStringLiteral("icon-ok-tick pulp");
constexpr int Valves = 16;

// The valves passed as the page ticks them: the highest number ticked, 0 for none. A
// page that ticks valve 10 is read from 10 to 16; otherwise only 1 … 9 are looked at,
// since "pulp1" is also found in "pulp10" … "pulp16".
int ValvesPassed(const QString &pageText);

// The fight's result page names the character as the winner. An unknown own nick (empty)
// never wins: the marker alone is on every result page.
bool Won(const QString &pageText, const QString &ownNick);

} // namespace PipelinePage

} // namespace quor
