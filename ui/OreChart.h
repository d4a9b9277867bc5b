#pragma once

#include <QDialog>

class QBarSeries;
class QBarCategoryAxis;
class QChart;
class QChartView;
class QTableWidget;
class QValueAxis;

namespace quor {

class Statistics;

// The statistics box's chart: the ore won in each hour since the program started, one
// bar per hour that has ended and a last bar for the hour now running. A small window
// beside the main window; it follows the statistics while it is open. Beside the chart,
// the account's totals per day (Statistics::daily(), kept across restarts): one row per
// day of the last 30, today's first.
class OreChart : public QDialog {
    Q_OBJECT
public:
    explicit OreChart(const Statistics &stats, QWidget *parent = nullptr);
    ~OreChart() override;

    // Takes the statistics' current values.
    void refresh();

    // What the bars show: the hours that have ended, then the running one.
    static QList<int> bars(const Statistics &stats);
    QBarSeries *series() const { return m_series; }
    QBarCategoryAxis *hoursAxis() const { return m_hours; }
    QTableWidget *dailyTable() const { return m_days; }
    // The table's column headers, after the date's.
    static QStringList dailyColumns();

    // Takes the days' current totals into the table.
    void refreshDays();

private:
    const Statistics &m_stats;
    QChart *m_chart;
    QChartView *m_view;
    QBarSeries *m_series;
    QBarCategoryAxis *m_hours;
    QValueAxis *m_ore;
    QTableWidget *m_days;
};

} // namespace quor
