#pragma once

#include "stats/Statistics.h"

#include <QGroupBox>

#include <array>

class QLabel;

namespace quor {

class OreChart;

// The statistics box of the top strip: six captions with their values in three
// columns; the columns move with the widths of the numbers. A click on the box opens the
// chart of the ore per hour (OreChart), which follows the values while it is open.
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

    // Opens (or raises) the chart of the ore per hour; null until first opened.
    void showChart();
    OreChart *chart() const { return m_chart; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void layOut();

    Statistics m_stats;
    std::array<std::array<QLabel *, 2>, 3> m_captions {};
    std::array<std::array<QLabel *, 2>, 3> m_values {};
    OreChart *m_chart = nullptr;
};

} // namespace quor
