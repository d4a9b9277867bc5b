/*
 * Draws a bar chart from a Statistics object that it only reads. The constructor wires the series
 * to both axes and calls refresh() once; later changes appear when refresh() is called again.
 * refresh() takes its numbers from bars() and rebuilds bar set, hour labels and value range
 * together.
 */
#include "OreChart.h"

#include "stats/Statistics.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <climits>

namespace quor {

// Keeps a reference to stats, so that object must outlive the dialog.
OreChart::OreChart(const Statistics &stats, QWidget *parent)
    : QDialog(parent)
    , m_stats(stats)
    , m_chart(new QChart)
    , m_view(new QChartView(m_chart, this))
    , m_series(new QBarSeries)
    , m_hours(new QBarCategoryAxis)
    , m_ore(new QValueAxis)
{
    setObjectName(QStringLiteral("OreChart"));
    setWindowTitle(QStringLiteral("Руда по часам"));
    resize(480, 280);
    m_chart->setTitle(QStringLiteral("Руда по часам с запуска программы"));
    m_chart->legend()->hide();
    m_chart->addSeries(m_series);
    m_hours->setTitleText(QStringLiteral("час"));
    m_ore->setTitleText(QStringLiteral("руда"));
    m_ore->setLabelFormat(QStringLiteral("%d"));
    m_chart->addAxis(m_hours, Qt::AlignBottom);
    m_chart->addAxis(m_ore, Qt::AlignLeft);
    // attachAxis() needs the series and the axis to be in the chart already, hence the order.
    m_series->attachAxis(m_hours);
    m_series->attachAxis(m_ore);
    m_view->setRenderHint(QPainter::Antialiasing);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    refresh();
}

QList<int> OreChart::bars(const Statistics &stats)
{
    // With hourly values 120 and 80 and a total of 230, the result is 120, 80, 30.
    QList<int> values = stats.hourlyOre();
    qint64 ended = 0;
    for (int ore : values)
        ended += ore;
    // The hour now running: the total since the last tick.
    values << int(std::clamp<qint64>(stats.totalOre() - ended, INT_MIN, INT_MAX));
    return values;
}

void OreChart::refresh()
{
    const QList<int> values = bars(m_stats);
    auto *set = new QBarSet(QStringLiteral("руда"));
    QStringList hours;
    int top = 0;
    int bottom = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        *set << values[i];
        top = std::max(top, values[i]);
        bottom = std::min(bottom, values[i]);
        // Three values give the labels 1, 2 and "сейчас".
        hours << (i + 1 < values.size() ? QString::number(i + 1) : QStringLiteral("сейчас"));
    }
    // clear() deletes the old set and append() takes ownership of the new one.
    m_series->clear();
    m_series->append(set);
    m_hours->setCategories(hours);
    // All-zero data still gets the range 0 to 1; a negative value pulls the bottom below 0.
    m_ore->setRange(bottom, std::max(top, 1));
    m_ore->applyNiceNumbers();
}

} // namespace quor
