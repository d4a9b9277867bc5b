#pragma once

#include <QString>

namespace quor {

// What the car raid reads on the Arbat's taxi stand: the markers it tests and the two
// values it reads, as plain functions of the page text.
namespace CarPage {

inline const QString SomeButtonDisabled = QStringLiteral("button disabled");
inline const QString PointsGained = QStringLiteral("Баллов набрано:");
inline const QString OnTheWay = QStringLiteral("В пути:");
inline const QString TripButton = QStringLiteral("Бомбить -");
inline const QString OtherCar = QStringLiteral("Выбрать другую тачку<");
inline const QString EmptyTank = QStringLiteral("С пустым баком далеко не уедешь.");
inline const QString TankFull = QStringLiteral("Бак заполнен до верха!");
inline const QString TripTime = QStringLiteral("В пути:<");

// Seconds waited when the trip's remaining time cannot be read.
constexpr int UnreadTripSeconds = 1020000;

// The text after the first '>' that follows "Баллов набрано:", up to the next '<'.
QString pointsText(const QString &pageText);
// The points gained; 0 when the text is not a number.
int points(const QString &pageText);

// The text of the first attribute ending in "er=" after "В пути:<", between its quotes.
QString tripSecondsText(const QString &pageText);
// The seconds the running trip has left; UnreadTripSeconds when not a number.
int tripSeconds(const QString &pageText);

// Seconds as a timer's interval in milliseconds, held within what a timer takes.
int secondsToMs(qint64 seconds);

} // namespace CarPage

} // namespace quor
