// The history list over a days-long run: the cost of one new line on top of a list that
// already holds many (it is never trimmed), with and without a filter, the filter over the
// whole list, and the statistics box's relayout.
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_ui_history
#include "HistoryView.h"
#include "StatsBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void postOnTopOfExisting(benchmark::State &state)
{
    quor::HistoryView history;
    history.resize(800, 600);
    history.show();
    const QString line = QStringLiteral("Нападение на Вася_Пупкин: победа, монет 1234, руды 5");
    for (int i = 0; i < state.range(0); ++i)
        history.post(line);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        history.post(line);
        QCoreApplication::processEvents();
    }
    state.counters["lines"] = double(history.blockCount());
}
BENCHMARK(postOnTopOfExisting)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A new line on top while a filter hides most of the list (the player reads the errors).
void postWhileFiltered(benchmark::State &state)
{
    quor::HistoryView history;
    history.resize(800, 600);
    history.show();
    const QString line = QStringLiteral("Нападение на Вася_Пупкин: победа, монет 1234, руды 5");
    for (int i = 0; i < state.range(0); ++i)
        history.post(i % 100 == 0 ? QStringLiteral("Не удалось открыть страницу") : line);
    history.setFilter(QStringLiteral("не удалось"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        history.post(line);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(postWhileFiltered)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The filter typed, the "$" switch: every line of a week-long list shown or hidden again.
void filterTheWholeList(benchmark::State &state)
{
    quor::HistoryView history;
    history.resize(800, 600);
    history.show();
    for (int i = 0; i < state.range(0); ++i)
        history.post(i % 3 == 0 ? QStringLiteral("$Руды: 12")
                                : QStringLiteral("Нападение на Вася_Пупкин: победа, монет 1234"));
    QCoreApplication::processEvents();
    bool on = false;
    for (auto _ : state) {
        on = !on;
        history.setFilter(on ? QStringLiteral("пупкин") : QString());
        QCoreApplication::processEvents();
    }
}
BENCHMARK(filterTheWholeList)->Arg(100000)->Unit(benchmark::kMillisecond);

void refreshStats(benchmark::State &state)
{
    quor::StatsBox box;
    for (auto _ : state) {
        box.statistics().robbedGold += 1234;
        box.refreshStats();
    }
}
BENCHMARK(refreshStats)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
