// Load and save of the settings file with six 5 000-line lists (three of them dated,
// so that the cleaning parses 15 000 date-times at every load and save).
#include "platform/SecretBoxSodium.h"
#include "settings/ControlValues.h"
#include "settings/DateTimeText.h"
#include "settings/DatedLists.h"
#include "settings/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace quor;

constexpr int kLines = 5000;

// One temporary folder holds both the key and the settings file. The members are built top to
// bottom and destroyed in reverse, so dir must stay first, and controls and secrets must come
// before the store that is constructed from them.
struct Bench {
    QTemporaryDir dir;
    SecretBoxSodium secrets { dir.filePath(QStringLiteral("key")) };
    ControlValues controls;
    SettingsStore store { controls, secrets, dir.filePath(QStringLiteral("Quor.ini")) };
    DateTimeText dates { QLocale(QLocale::Russian, QLocale::Russia) };

    Bench()
    {
        // The store gets its date format before the first load. That load runs on a fresh folder
        // with no Quor.ini yet, so its result is dropped. The final save writes the file that
        // BM_Load reads.
        store.setDateTimeText(dates);
        (void)store.load();
        const QString stamp = dates.format(QDateTime(QDate(2024, 2, 1), QTime(10, 11, 12)));
        for (const char *list : { "OKListNotAttack", "WhiteListNicks", "WhiteListClans",
                 "BlackListNicks", "BlackListNicksWithCrystal", "DopBlackList" }) {
            QStringList lines;
            lines.reserve(kLines);
            for (int i = 0; i < kLines; ++i)
                lines.append(QStringLiteral("Игрок_%1=%2").arg(i).arg(stamp));
            controls.setLines(QString::fromLatin1(list), lines);
        }
        controls.setText(QStringLiteral("PasswordEdit"), QStringLiteral("password"));
        (void)store.save();
    }
};

void BM_Load(benchmark::State &state)
{
    // Built outside the timed loop, so filling the lists and the first save are not measured.
    Bench bench;
    for (auto _ : state) {
        const auto result = bench.store.load();
        benchmark::DoNotOptimize(result);
    }
    // How far below SettingsStore::LargestFile such a file stays.
    state.counters["file_KiB"] = double(QFileInfo(bench.store.filePath()).size()) / 1024;
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State &state)
{
    Bench bench;
    for (auto _ : state) {
        const auto result = bench.store.save();
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_CleanDatedList(benchmark::State &state)
{
    Bench bench;
    // Taken once and kept const, so every pass cleans the same input and not an already cleaned
    // result.
    const QStringList lines = bench.controls.lines(QStringLiteral("BlackListNicks"));
    for (auto _ : state)
        benchmark::DoNotOptimize(cleanDatedList(lines, bench.dates));
}
BENCHMARK(BM_CleanDatedList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
