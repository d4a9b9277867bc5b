#pragma once

#include "DailyStatistics.h"

#include <QList>

#include <functional>

namespace quor {

// What the bot has gained since the program started: four counters that the activities
// add to, the total of the ore, and the hourly table behind the average ore per hour.
// Nothing of it is saved; what is counted per day also goes to the DailyStatistics set
// with setDaily (kept in the account's folder).
class Statistics {
public:
    int robbedGold = 0; // coins of fights and caravan robberies
    int robbedOre = 0; // ore of fights
    int thimblesOre = 0; // ore won at the thimbles
    int metroOre = 0; // ore dug in the metro

    // RobbedOre + ThimblesOre + MetroOre as of the last refresh().
    int totalOre() const { return m_totalOre; }
    // The average of the last hourly tick; 0 until the first one.
    int orePerHour() const { return m_orePerHour; }
    // The ore gained in each hour that has ended, the first hour first.
    const QList<int> &hourlyOre() const { return m_hourlyOre; }

    // RefreshStats: recomputes the total and tells the listener (the window's box lays
    // itself out again). Callers add to a counter and then refresh.
    void refresh();
    void setRefreshListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // The per-day totals the same events go to (owned by the runtime); null: none.
    void setDaily(DailyStatistics *daily) { m_daily = daily; }
    DailyStatistics *daily() const { return m_daily; }
    // Counts into today's totals of the daily statistics, when there are any.
    void countDay(DayCount what, qint64 amount = 1)
    {
        if (m_daily)
            m_daily->count(what, amount);
    }

    // The hourly tick: stores the ore of the hour that has just ended and recomputes the
    // average over all hours since the start. The table is not capped: the average
    // never freezes, however long the program runs.
    void hourlyTick();

    // numerator / denominator rounded to the nearest integer, a half to the even one.
    static int roundHalfEven(qint64 numerator, qint64 denominator);
    // A counter plus an amount read from a page, held at the bounds of int.
    static int addSaturated(int counter, qint64 amount);

private:
    int m_totalOre = 0;
    int m_orePerHour = 0;
    qint64 m_storedSum = 0;
    QList<int> m_hourlyOre;
    std::function<void()> m_listener;
    DailyStatistics *m_daily = nullptr;
};

} // namespace quor
