// The per-pass readers on a character page of about 300 KB whose values sit near its end,
// and one scan over a megabyte.
#include "RecordingOperator.h"
#include "reading/CharacterReader.h"
#include "reading/ScanValue.h"

#include "FillerMarkup.h"

#include <benchmark/benchmark.h>

namespace {

// The filler comes first, so a search from the start passes 300 * 1024 characters before it meets
// a value. In memory that is twice as many bytes, as a QChar takes two.
QString characterPage()
{
    QString page = quor::bench::fillerMarkup(300 * 1024);
    // The gold stands here in two forms, the grouped "12,345" in the title and the short "12k" as
    // text. The check in BM_PerPassReaders expects 12345, so the title is the form that counts.
    page += QStringLiteral(
        "<SPAN title=\"Монет: 12,345\">12k</SPAN><SPAN title=\"Руды: 321\">321</SPAN>"
        "<SPAN id=currenthp>850</SPAN>/<SPAN id=maxhp>1000</SPAN>"
        "<A href=\"/player/\"><IMG class=avatar src=\"/a.png\"></A><B>Вася</B>"
        "<A class=name href=\"/player/1/\">Вася</A> [12]"
        "<I class=end>+5</I><SPAN>H: 70</SPAN>");
    const char16_t *names[] = { u"Здоровье", u"Сила", u"Ловкость", u"Выносливость", u"Хитрость",
        u"Внимательность", u"Харизма" };
    for (const char16_t *name : names) {
        page += QStringLiteral("<DIV class=label><B>%1</B><SPAN>10</SPAN></DIV>")
                    .arg(QStringView(name));
    }
    return page;
}

// The order of the members matters: the reader is built from the three above it. Its last argument
// is the developer mode test, which is off here.
struct Fixture {
    QString page = characterPage();
    quor::Character character;
    quor::RecordingOperator op;
    quor::CharacterReader reader { page, character, op, [] { return false; } };
};

// The readers leave their values in the shared character, so one check after the loop covers the
// last pass. It keeps a reader that finds nothing from passing as a fast one.
void BM_PerPassReaders(benchmark::State &state)
{
    Fixture f;
    for (auto _ : state) {
        f.reader.GetGold();
        f.reader.GetCrystals();
        f.reader.GetHP();
        f.reader.GetLevel();
        f.reader.GetNick();
        f.reader.GetRozick();
        f.reader.GetMyCharacteristic();
        benchmark::DoNotOptimize(f.character);
    }
    // The page has seven characteristics of 10 each, yet the expected sum is 60: six of them
    // count.
    if (f.character.StatSum != 60 || f.character.Wanted != 2 || f.character.Gold != 12345)
        state.SkipWithError("the page did not read as built");
    // The page is counted once per iteration although seven readers work on it, so the rate is
    // that of a whole pass and not of one reader.
    state.SetBytesProcessed(state.iterations() * f.page.size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(BM_PerPassReaders)->Unit(benchmark::kMicrosecond);

using Reader = void (quor::CharacterReader::*)();

// Takes the reader as a member function pointer, so that a slow pass can be traced to one reader.
// The values read are checked in BM_PerPassReaders and not here.
void BM_OneReader(benchmark::State &state, Reader read)
{
    Fixture f;
    for (auto _ : state) {
        (f.reader.*read)();
        benchmark::DoNotOptimize(f.character);
    }
}
BENCHMARK_CAPTURE(BM_OneReader, GetGold, &quor::CharacterReader::GetGold)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneReader, GetHP, &quor::CharacterReader::GetHP)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneReader, GetRozick, &quor::CharacterReader::GetRozick)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneReader, GetMyCharacteristic, &quor::CharacterReader::GetMyCharacteristic)
    ->Unit(benchmark::kMicrosecond);

// A scan whose marker comes after a megabyte of markup.
void BM_ScanMegabyte(benchmark::State &state)
{
    // The filler never contains the marker, so the search has to cross all of it. Asking for 64
    // more characters adds one whole row, which leaves markup after the marker as on a real page.
    const QString text = quor::bench::fillerMarkup(1024 * 1024) + QStringLiteral("marker>") + quor::bench::fillerMarkup(64);
    for (auto _ : state)
        benchmark::DoNotOptimize(quor::ScanValue(text, u"marker>", u'>', 1, u'\0'));
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(BM_ScanMegabyte)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
