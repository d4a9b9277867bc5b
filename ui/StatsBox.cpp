/*
 * Shows the statistics in six pairs of labels and keeps them up to date through one route:
 * refreshStats() and hourlyTick() only call Statistics, whose refresh listener then lays out the
 * box and updates a visible chart. The chart is created when it is first opened and reused
 * afterwards.
 */
#include "StatsBox.h"

#include "OreChart.h"
#include "stats/StatsLayout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

namespace quor {

namespace {
constexpr int kHeight = 57;
constexpr int kRowY[2] = { 17, 35 };
// Indexed as [column][row] like the label arrays, so each inner pair is one column from top to
// bottom.
const char *const kValueNames[3][2] = {
    { "RobbedGoldLabel", "RobbedOreLabel" },
    { "ThimblesOreLabel", "OrePerHourLabel" },
    { "MetroOreLabel", "TotalOreLabel" },
};
} // namespace

StatsBox::StatsBox(QWidget *parent)
    : QGroupBox(QStringLiteral("Статистика"), parent)
{
    setObjectName(QStringLiteral("StatsBox"));
    setFixedHeight(kHeight);
    setStyleSheet(QStringLiteral("QGroupBox#StatsBox { font-weight: bold; }"));
    QFont labelFont(QStringLiteral("Tahoma"));
    labelFont.setPointSize(9);
    labelFont.setBold(false);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 2; ++row) {
            auto *caption = new QLabel(StatsLayout::captionText(column, row), this);
            auto *value = new QLabel(this);
            value->setObjectName(QString::fromLatin1(kValueNames[column][row]));
            for (QLabel *label : { caption, value }) {
                label->setFont(labelFont);
                label->setStyleSheet(QStringLiteral("font-weight: normal;"));
                label->setTextFormat(Qt::PlainText);
            }
            m_captions[column][row] = caption;
            m_values[column][row] = value;
        }
    }
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Нажмите, чтобы открыть график руды по часам"));
    // The labels must exist before the listener can run, because layOut() writes to them. The
    // refreshStats() below gives the box its first values and width.
    m_stats.setRefreshListener([this] {
        layOut();
        if (m_chart && m_chart->isVisible())
            m_chart->refresh();
    });
    refreshStats();
}

void StatsBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing the button outside the box after pressing it inside does not open the chart.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        showChart();
    QGroupBox::mouseReleaseEvent(event);
}

void StatsBox::showChart()
{
    if (!m_chart)
        m_chart = new OreChart(m_stats, window());
    // The listener skips a hidden chart, so its contents may be out of date when it is shown
    // again.
    m_chart->refresh();
    m_chart->show();
    m_chart->raise();
    m_chart->activateWindow();
}

void StatsBox::refreshStats()
{
    m_stats.refresh();
}

void StatsBox::layOut()
{
    // All the labels share one font, so the first caption's metrics hold for the others too.
    const QFontMetrics metrics(m_captions[0][0]->font());
    const StatsLayout layout = StatsLayout::compute(
        m_stats, [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
    const int lineHeight = metrics.height();
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 2; ++row) {
            const auto &caption = layout.captions[column][row];
            const auto &value = layout.values[column][row];
            m_captions[column][row]->setGeometry(caption.x, kRowY[row], caption.width, lineHeight);
            m_values[column][row]->setText(value.text);
            m_values[column][row]->setGeometry(value.x, kRowY[row], value.width, lineHeight);
        }
    }
    // The width follows the values at each refresh, while the height stays as the constructor
    // fixed it.
    setFixedWidth(layout.boxWidth);
}

void StatsBox::hourlyTick()
{
    m_stats.hourlyTick(); // refreshes at its end
}

} // namespace quor
