/*
 * Shows the ore of each hour as bars and the account's daily totals as a table under them. The
 * constructor wires up both, registers a listener with the daily statistics and ends with
 * refresh(). That rebuilds the bars from bars() and then calls refreshDays(), which the listener
 * also calls by itself. The statistics are held by reference and used in the destructor, so they
 * must outlive the dialog.
 */
#include "OreChart.h"

#include "stats/Statistics.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <climits>

namespace quor {

OreChart::OreChart(const Statistics &stats, QWidget *parent)
    : QDialog(parent)
    , m_stats(stats)
    , m_chart(new QChart)
    , m_view(new QChartView(m_chart, this))
    , m_series(new QBarSeries)
    , m_hours(new QBarCategoryAxis)
    , m_ore(new QValueAxis)
    , m_days(new QTableWidget(this))
{
    setObjectName(QStringLiteral("OreChart"));
    setWindowTitle(QStringLiteral("Руда по часам"));
    resize(1240, 680);
    m_chart->setTitle(QStringLiteral("Руда по часам с запуска программы"));
    m_chart->legend()->hide();
    m_chart->addSeries(m_series);
    m_hours->setTitleText(QStringLiteral("час"));
    m_ore->setTitleText(QStringLiteral("руда"));
    m_ore->setLabelFormat(QStringLiteral("%d"));
    m_chart->addAxis(m_hours, Qt::AlignBottom);
    m_chart->addAxis(m_ore, Qt::AlignLeft);
    // The series and the axes have to be in the chart before they can be attached; the chart has
    // also taken over their ownership.
    m_series->attachAxis(m_hours);
    m_series->attachAxis(m_ore);
    m_view->setRenderHint(QPainter::Antialiasing);

    // The days: plain text cells (numbers and dates only), read-only.
    m_days->setObjectName(QStringLiteral("DailyTable"));
    const QStringList columns = dailyColumns();
    m_days->setColumnCount(int(columns.size()) + 1);
    m_days->setHorizontalHeaderLabels(QStringList { QStringLiteral("Дата") } + columns);
    m_days->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_days->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_days->verticalHeader()->hide();
    m_days->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_days->setWordWrap(false);
    auto *days = new QWidget(this);
    auto *daysLayout = new QVBoxLayout(days);
    daysLayout->setContentsMargins(4, 4, 4, 4);
    auto *daysTitle = new QLabel(
        QStringLiteral("Итоги по дням (последние %1 дней, сохраняются между запусками)")
            .arg(DailyStatistics::KeptDays),
        days);
    daysTitle->setTextFormat(Qt::PlainText);
    daysLayout->addWidget(daysTitle);
    daysLayout->addWidget(m_days, 1);
    days->setVisible(stats.daily() != nullptr);

    // The chart above the days: the table's eleven columns need the dialog's whole width,
    // and beside them the chart would be a sliver.
    auto *splitter = new QSplitter(Qt::Vertical, this);
    m_view->setMinimumHeight(260);
    splitter->addWidget(m_view);
    splitter->addWidget(days);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    if (DailyStatistics *daily = stats.daily()) {
        daily->setChangeListener([this] {
            // A change while the dialog is hidden is not drawn; the rows catch up at the next
            // refresh.
            if (isVisible())
                refreshDays();
        });
    }
    refresh();
}

OreChart::~OreChart()
{
    // The listener captures this, so it has to go before the dialog does.
    if (DailyStatistics *daily = m_stats.daily())
        daily->setChangeListener({});
}

// Header i stands over values[i] of a day, one column further right because of the date, so this
// list and DayCount have to change together.
QStringList OreChart::dailyColumns()
{
    // In the order of DayCount.
    return { QStringLiteral("Побед"), QStringLiteral("Поражений"), QStringLiteral("Монет получено"),
        QStringLiteral("Монет потеряно"), QStringLiteral("Руда: бои"),
        QStringLiteral("Руда: наперстки"), QStringLiteral("Руда: метро"),
        QStringLiteral("Патрулей"), QStringLiteral("Смен"), QStringLiteral("Копаний") };
}

void OreChart::refreshDays()
{
    const DailyStatistics *daily = m_stats.daily();
    if (!daily)
        return;
    // The kept days and today, newest first.
    QMap<QDate, DayTotals> days = daily->days();
    const QDate today = daily->today();
    // Today gets a row even before anything is counted. The insert goes into the local copy and
    // leaves the statistics as they are.
    if (!days.contains(today))
        days.insert(today, DayTotals {});
    m_days->setRowCount(int(days.size()));
    const QLocale locale;
    int row = 0;
    // The map is sorted by ascending date, so walking it from the end puts the latest day in row
    // 0. The iterator steps back before it is read, as cend() is past the last entry.
    for (auto it = days.cend(); it != days.cbegin(); ++row) {
        --it;
        QString date = it.key().toString(QStringLiteral("dd.MM.yyyy"));
        if (it.key() == today)
            date += QStringLiteral(" (сегодня)");
        QStringList cells { date };
        for (int i = 0; i < DayCountKinds; ++i)
            cells << locale.toString(it.value().values[size_t(i)]);
        for (int column = 0; column < cells.size(); ++column) {
            QTableWidgetItem *item = m_days->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                                   : Qt::AlignRight | Qt::AlignVCenter);
                m_days->setItem(row, column, item);
            }
            item->setText(cells[column]);
        }
    }
}

// The running hour is what the ended hours leave of the total: with hours 5 and -2 and a total of
// 10 the bars are 5, -2 and 7. The sum is kept in 64 bits, where adding up int values has room,
// and the last value is clamped to fit an int.
QList<int> OreChart::bars(const Statistics &stats)
{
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
    // Both start at 0, so the axis takes in zero whatever the values; bottom drops below it only
    // for a negative hour.
    int top = 0;
    int bottom = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        *set << values[i];
        top = std::max(top, values[i]);
        bottom = std::min(bottom, values[i]);
        // Three values are labelled 1, 2 and "сейчас".
        hours << (i + 1 < values.size() ? QString::number(i + 1) : QStringLiteral("сейчас"));
    }
    // clear() also deletes the old set; append() hands the new one to the series.
    m_series->clear();
    m_series->append(set);
    m_hours->setCategories(hours);
    // With no ore at all the range is 0 to 1 instead of an empty one; applyNiceNumbers then rounds
    // the ends to even steps.
    m_ore->setRange(bottom, std::max(top, 1));
    m_ore->applyNiceNumbers();
    refreshDays();
}

} // namespace quor
