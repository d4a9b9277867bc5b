/*
 * Stateless text searches that turn a pipeline page into a valve number or a fight result.
 */
#include "pipeline/PipelinePage.h"

namespace quor::PipelinePage {

namespace {

bool ticks(const QString &pageText, int valve)
{
    return pageText.contains(Tick + QString::number(valve));
}

} // namespace

int ValvesPassed(const QString &pageText)
{
    // The last hit wins and gaps do not matter: ticks on 1, 2 and 3 give 3, ticks on 9, 10 and 11
    // give 11.
    int passed = 0;
    const bool tenth = ticks(pageText, 10);
    const int first = tenth ? 10 : 1;
    const int last = tenth ? Valves : 9;
    for (int valve = first; valve <= last; ++valve) {
        if (ticks(pageText, valve))
            passed = valve;
    }
    return passed;
}

bool Won(const QString &pageText, const QString &ownNick)
{
    return !ownNick.isEmpty() && pageText.contains(Winner + ownNick);
}

} // namespace quor::PipelinePage
