// One fight's decision work on pages of real size (about 300 KB, the values near the end):
// the offered opponent's profile, the suitability and exclusion tests, the result page,
// the list rules and the black-list target choice on lists of 5 000 lines each.
#include "FightPages.h"
#include "RecordingOperator.h"
#include "cycle/SettingsSaver.h"
#include "fights/FightOutcome.h"
#include "fights/OpponentProfile.h"
#include "fights/TargetLists.h"
#include "platform/Rng.h"
#include "reading/Character.h"
#include "settings/ControlValues.h"
#include "settings/DateTimeText.h"
#include "settings/Settings.h"

#include "FillerMarkup.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quor;
using namespace quor::test;

QString alleyPage()
{
    FightPages::Opponent o;
    o.clan = QStringLiteral("Ночные совы");
    return FightPages::page(FightPages::with(quor::bench::fillerMarkup(300 * 1024) + FightPages::opponent(o)));
}

QString resultPage()
{
    QString page = FightPages::result(QStringLiteral("Vasya"), QStringLiteral("1.234"),
        QStringLiteral("15"), QStringLiteral("2"));
    return page.insert(page.indexOf(QStringLiteral("<H2>")), quor::bench::fillerMarkup(300 * 1024));
}

class FixedRng : public Rng {
public:
    int uniform(int lo, int) override { return lo; }
};

struct Lists {
    Lists()
    {
        const QDateTime recent = QDateTime::currentDateTime().addSecs(-600);
        for (const QString *list : { &TargetLists::BlackListNicks,
                 &TargetLists::BlackListNicksWithCrystal, &TargetLists::DopBlackList }) {
            QStringList lines;
            for (int i = 0; i < 5000; ++i)
                lines << QStringLiteral("Player%1=").arg(i) + dates.format(recent);
            controls.setLines(*list, lines);
        }
        QStringList white;
        for (int i = 0; i < 1000; ++i)
            white << QStringLiteral("Friend%1").arg(i);
        controls.setLines(TargetLists::WhiteListNicks, white);
        controls.setLines(TargetLists::WhiteListClans, white);
        settings.UseDopBlackList = true;
        settings.NotAttackPlayersFromWhiteList = true;
    }
    ControlValues controls;
    DateTimeText dates { QLocale(QLocale::Russian, QLocale::Russia) };
    Settings settings;
    NoSettingsSaver saver;
    RecordingOperator op;
    TargetLists lists { controls, dates, settings, saver, op };
};

void BM_OpponentDecision(benchmark::State &state)
{
    const QString page = alleyPage();
    Lists l;
    Character own;
    own.StatSum = 1000;
    bool attack = false;
    for (auto _ : state) {
        const OpponentProfile profile = ReadOpponentProfile(page);
        attack = !profile.unreadable() && IsSuitable(profile, 0, 500, l.settings, own)
            && !l.lists.IsExcluded(profile.Nick, profile.Clan);
        benchmark::DoNotOptimize(attack);
    }
    if (!attack)
        state.SkipWithError("the opponent did not read as built");
}
BENCHMARK(BM_OpponentDecision)->Unit(benchmark::kMicrosecond);

void BM_ResultPage(benchmark::State &state)
{
    const QString page = resultPage();
    FightResult result;
    for (auto _ : state) {
        result = FightResult::read(page, QStringLiteral("Vasya"));
        benchmark::DoNotOptimize(result);
    }
    if (!result.Won || result.Money != 1234 || result.Ore != 2)
        state.SkipWithError("the result did not read as built");
}
BENCHMARK(BM_ResultPage)->Unit(benchmark::kMicrosecond);

// A won fight's rules against an opponent near the end of the lists: B+ and C+ find the
// nick (no insertion), B− removes it and saves; the lists are put back every turn.
void BM_ResultRules(benchmark::State &state)
{
    Lists l;
    l.settings.DelFromBlackListIfReceivedGoldFromEnemy = true;
    const QStringList standard = l.controls.lines(TargetLists::BlackListNicks);
    for (auto _ : state) {
        l.lists.ApplyResultRules(QStringLiteral("Player4990"), 100, 2);
        state.PauseTiming();
        l.controls.setLines(TargetLists::BlackListNicks, standard);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResultRules)->Unit(benchmark::kMicrosecond);

// The target choice when no entry is old enough: every stamp of the merged lists (the
// same 5 000 names in three lists) is read.
void BM_TargetChoiceNoneEligible(benchmark::State &state)
{
    Lists l;
    FixedRng rng;
    for (auto _ : state) {
        auto target = l.lists.chooseTarget(rng);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_TargetChoiceNoneEligible)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
