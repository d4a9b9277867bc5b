#pragma once

#include "stats/Statistics.h"

#include <QGroupBox>

#include <array>

class QLabel;

namespace quor {

// The statistics box of the top strip: six captions with their values in three
// columns; the columns move with the widths of the numbers.
class StatsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit StatsBox(QWidget *parent = nullptr);

    Statistics &statistics() { return m_stats; }

    // RefreshStats: recompute the total, show the values, lay the box out again. The
    // statistics' own refresh() does the same (the box listens to it).
    void refreshStats();
    // The hourly tick of the average ore per hour.
    void hourlyTick();

    QLabel *captionLabel(int column, int row) const { return m_captions[column][row]; }
    QLabel *valueLabel(int column, int row) const { return m_values[column][row]; }

private:
    void layOut();

    Statistics m_stats;
    std::array<std::array<QLabel *, 2>, 3> m_captions {};
    std::array<std::array<QLabel *, 2>, 3> m_values {};
};

} // namespace quor
