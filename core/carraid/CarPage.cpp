/*
 * Cuts the gained points and the remaining trip time out of the taxi stand's page text, with a
 * fallback number for each.
 */
#include "carraid/CarPage.h"

#include "reading/NumberText.h"
#include "reading/ScanValue.h"

#include <algorithm>
#include <climits>

namespace quor::CarPage {

QString pointsText(const QString &pageText)
{
    return ScanValue(pageText, PointsGained, Separator(u'>'), 1, u'<');
}

int points(const QString &pageText)
{
    return toNumber(pointsText(pageText)).value_or(0);
}

QString tripSecondsText(const QString &pageText)
{
    return ScanValue(pageText, TripTime, Separator(u'"', u"er="), 1, u'"');
}

int tripSeconds(const QString &pageText)
{
    return toNumber(tripSecondsText(pageText)).value_or(UnreadTripSeconds);
}

int secondsToMs(qint64 seconds)
{
    // From 2147484 seconds on, the product no longer fits an int and is held at INT_MAX; negative
    // seconds give 0.
    return int(std::clamp<qint64>(seconds * 1000, 0, INT_MAX));
}

} // namespace quor::CarPage
