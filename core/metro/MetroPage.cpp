/*
 * Tests metro pages for the end of a search or a rat, and reads numbers from them by marker.
 */
#include "metro/MetroPage.h"

#include "reading/NumberText.h"
#include "reading/ScanValue.h"

namespace quor::MetroPage {

namespace {

const QString ExpandoMark = QStringLiteral("sizset=\"7\" jQuery");
const QString HiddenStyleFirst = QStringLiteral("\"DISPLAY: none\" id=welcome-no-rat");
const QString HiddenIdFirst = QStringLiteral("id=welcome-no-rat style=\"DISPLAY: none\"");

Reading read(const QString &text, const QString &marker, int k, char16_t terminator)
{
    Reading reading;
    // The marker's own '>' counts as the first, so with k = 1 the text <B id=ore_chance>35% gives
    // 35.
    reading.text = ScanValue(text, marker, u'>', k, terminator);
    reading.value = toNumber(reading.text);
    return reading;
}

} // namespace

bool ratShown(const QString &text)
{
    return text.contains(HiddenStyleFirst) || text.contains(HiddenIdFirst)
        || text.contains(ExpandoMark);
}

bool oreSearchOver(const QString &text)
{
    return text.contains(TitleRunOut) || text.contains(PlainTitle)
        || (text.contains(ChanceLine) && !text.contains(ChanceEmpty)) || ratShown(text);
}

Reading oreChance(const QString &text)
{
    return read(text, ChanceValue, 1, u'%');
}

Reading ratLevel(const QString &text)
{
    return read(text, RatLevel, 1, u'<');
}

Reading dugAmount(const QString &text)
{
    // "success>" in the marker is the first of the four, so three more follow before the amount.
    return read(text, DigSucceeded, 4, u'<');
}

} // namespace quor::MetroPage
