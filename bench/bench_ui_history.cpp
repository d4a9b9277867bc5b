// The history list over a days-long run: the cost of one new line on top of a list that
// already holds many (it is never trimmed), and of the statistics box's relayout.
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
