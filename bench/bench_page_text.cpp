// Copying the text of a 300 KB game-like page: the page text (the engine's markup written
// in the original engine's form on the host) side by side with the engine's own outerHTML
// of the same page through the same isolated-world script call. Before every copy a
// countdown of the page moves (untimed), as on the game's pages, so that each copy is a
// whole one; one more case copies a page that has not changed. Runs the real engine
// offscreen.
#include "EngineSetup.h"
#include "FillerMarkup.h"
#include "PageScripts.h"
#include "PageTextRewriter.h"
#include "WebEngineBrowser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace {

// Minor page faults of this thread so far: a copy that writes into fresh memory pays one
// for every page it touches.
long threadFaults()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Not an owner: main sets it before the benchmarks run and destroys the browser after they end. It
// is global because a registered benchmark function gets its State and nothing else from the
// library.
quor::WebEngineBrowser *g_browser = nullptr;

// About 300 KB of markup like the game's: tables of players with links, images, classes,
// expando attributes, inline styles, scripts in HEAD and Cyrillic text.
QByteArray gamePage()
{
    QByteArray page = "<!DOCTYPE html>\n<html>\n<head>\n  <meta charset=\"utf-8\">\n"
                      "  <title>[00:01:30] Закоулки</title>\n"
                      "  <script>function fightForward() { return 1; }</script>\n"
                      "</head>\n<body class=\"alley\">\n<table class=\"list\">\n";
    quor::bench::appendPlayerRows(page, 300 * 1024);
    page += "</table>\n<!-- footer -->\n<div id=\"footer\">&copy; игра</div>\n</body>\n</html>\n";
    return page;
}

// Makes the engine's asynchronous script call look synchronous: a local event loop runs until the
// callback stores the text. An empty optional means that no answer came in 15 seconds.
std::optional<QString> outerHtml()
{
    auto result = std::make_shared<std::optional<QString>>();
    QEventLoop loop;
    g_browser->page()->runJavaScript(QStringLiteral("document.documentElement.outerHTML"),
        QWebEngineScript::ApplicationWorld, [result, &loop](const QVariant &value) {
            *result = value.toString();
            loop.quit();
        });
    // The loop is the timer's context object, so a timer still pending when this function returns
    // is dropped together with the loop.
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    return *result;
}

// A page script's change of the document: the countdown moves.
void tick()
{
    QEventLoop loop;
    g_browser->page()->runJavaScript(
        QStringLiteral("document.getElementById('hp0').textContent = String(Date.now() % 1000)"),
        QWebEngineScript::MainWorld, [&loop](const QVariant &) { loop.quit(); });
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_PageText(benchmark::State &state)
{
    qsizetype size = 0;
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tick();
        state.ResumeTiming();
        const long before = threadFaults();
        const auto text = g_browser->pageText();
        if (!text) {
            state.SkipWithError("no page text");
            return;
        }
        size = text->size();
        faults += threadFaults() - before;
    }
    state.counters["chars"] = static_cast<double>(size);
    state.counters["faults"]
        = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PageText)->Unit(benchmark::kMillisecond);

// The rest and patrol polls of a page that has not changed since its last copy.
void BM_PageTextUnchanged(benchmark::State &state)
{
    if (!g_browser->pageText()) {
        state.SkipWithError("no page text");
        return;
    }
    for (auto _ : state) {
        if (!g_browser->pageText()) {
            state.SkipWithError("no page text");
            return;
        }
    }
}
BENCHMARK(BM_PageTextUnchanged)->Unit(benchmark::kMillisecond);

void BM_NativeOuterHtml(benchmark::State &state)
{
    qsizetype size = 0;
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tick();
        state.ResumeTiming();
        const long before = threadFaults();
        const auto text = outerHtml();
        if (!text) {
            state.SkipWithError("no outerHTML");
            return;
        }
        size = text->size();
        faults += threadFaults() - before;
    }
    state.counters["chars"] = static_cast<double>(size);
    state.counters["faults"]
        = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NativeOuterHtml)->Unit(benchmark::kMillisecond);

// The page's part alone, without handing the text to the host: the helper's copy (its
// change check and outerHTML) against outerHTML. Each iteration's time is taken by the
// page's clock.
std::optional<double> inPageMs(const QString &expression)
{
    auto result = std::make_shared<std::optional<double>>();
    QEventLoop loop;
    // Asking for the length makes the script build the whole text while handing back one number.
    // An empty text yields -1, which fails the test in the callback and leaves the result empty.
    // With clock readings of 100.0 and 104.5 the result is 4.5.
    g_browser->page()->runJavaScript(
        QStringLiteral("(() => { const t = performance.now(); const n = (") + expression
            + QStringLiteral(").length; return n > 0 ? performance.now() - t : -1; })()"),
        QWebEngineScript::ApplicationWorld, [result, &loop](const QVariant &value) {
            if (value.toDouble() >= 0)
                *result = value.toDouble();
            loop.quit();
        });
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    return *result;
}

void BM_InPage(benchmark::State &state)
{
    const QString expression = state.range(0) == 0
        ? QStringLiteral("window.__quor.copy('')[1]")
        : QStringLiteral("document.documentElement.outerHTML");
    for (auto _ : state) {
        const auto ms = inPageMs(expression);
        if (!ms) {
            state.SkipWithError("no text");
            return;
        }
        state.SetIterationTime(*ms / 1000.0);
    }
}
// 0: the helper's copy; 1: the engine's own outerHTML.
BENCHMARK(BM_InPage)->Arg(0)->Arg(1)->ArgName("outer")->UseManualTime()->Unit(
    benchmark::kMillisecond);

QVariant helperCall(const QString &expression)
{
    QVariant out;
    QEventLoop loop;
    g_browser->page()->runJavaScript(
        expression, QWebEngineScript::ApplicationWorld, [&out, &loop](const QVariant &value) {
            out = value;
            loop.quit();
        });
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    return out;
}

// The host's part alone: the rewrite of the page's markup, its facts learned.
void BM_Rewrite(benchmark::State &state)
{
    const QVariantList copy = helperCall(quor::pageScripts::copy(QString())).toList();
    if (copy.size() != 4) {
        state.SkipWithError("no copy");
        return;
    }
    const QString html = copy[1].toString();
    const QString namespaces = copy[3].toString();
    quor::PageTextRewriter rewriter;
    quor::PageTextRewriter::Missing missing;
    rewriter.rewrite(html, namespaces, false, &missing);
    QJsonArray kinds;
    for (const auto &kind : missing.kinds)
        kinds.append(QJsonArray { QString(QLatin1Char(kind.ns)), kind.tag });
    QJsonArray styles;
    for (const auto &style : missing.styles)
        styles.append(QJsonArray { QString(QLatin1Char(style.ns)), style.value });
    const QVariantList facts
        = helperCall(quor::pageScripts::facts(
                         QString::fromUtf8(QJsonDocument(kinds).toJson(QJsonDocument::Compact)),
                         QString::fromUtf8(QJsonDocument(styles).toJson(QJsonDocument::Compact))))
              .toList();
    if (facts.size() != 2) {
        state.SkipWithError("no facts");
        return;
    }
    for (size_t i = 0; i < missing.kinds.size(); ++i)
        rewriter.learnKind(
            missing.kinds[i], facts[0].toList()[qsizetype(i)].toString().split(QLatin1Char(' ')));
    for (size_t i = 0; i < missing.styles.size(); ++i)
        rewriter.learnStyle(missing.styles[i], facts[1].toList()[qsizetype(i)].toString());
    for (auto _ : state) {
        const auto text = rewriter.rewrite(html, namespaces, false, nullptr);
        if (!text) {
            state.SkipWithError("facts missing");
            return;
        }
        benchmark::DoNotOptimize(text->size());
    }
}
BENCHMARK(BM_Rewrite)->Unit(benchmark::kMillisecond);

// The helper's copy handed to the host, not rewritten: the call's share of the page text.
void BM_CopyCall(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        tick();
        state.ResumeTiming();
        const QVariantList copy = helperCall(quor::pageScripts::copy(QString())).toList();
        if (copy.size() != 4) {
            state.SkipWithError("no copy");
            return;
        }
    }
}
BENCHMARK(BM_CopyCall)->Unit(benchmark::kMillisecond);

// What the page driver's element search reads: one property of every element.
void BM_Enumerate(benchmark::State &state)
{
    // Benchmark arguments are plain integers, so the registration casts the enum value to int and
    // this line casts it back.
    const auto property = static_cast<quor::Browser::Property>(state.range(0));
    qsizetype count = 0;
    for (auto _ : state) {
        const auto values = g_browser->enumerate(quor::Browser::Collection::All, property);
        if (!values) {
            state.SkipWithError("no values");
            return;
        }
        count = values->size();
    }
    state.counters["elements"] = static_cast<double>(count);
}
// The two properties load the search differently: one cell per row has an onclick, while inner
// text repeats with nesting, since a cell's text is also part of its row's and its table's.
BENCHMARK(BM_Enumerate)
    ->Arg(static_cast<int>(quor::Browser::Property::OnClick))
    ->Arg(static_cast<int>(quor::Browser::Property::InnerText))
    ->ArgName("property")
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    quor::prepareEngineOffscreen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("page.html")));
    if (!file.open(QIODevice::WriteOnly) || file.write(gamePage()) < 0)
        return 1;
    file.close();

    auto *profile = new QWebEngineProfile;
    auto browser = std::make_unique<quor::WebEngineBrowser>(profile);
    g_browser = browser.get();
    browser->navigate(QUrl::fromLocalFile(file.fileName()).toString());
    QElapsedTimer clock;
    clock.start();
    while (!browser->isLoaded() && clock.elapsed() < 30000) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!browser->isLoaded())
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    browser.reset();
    delete profile;
    return 0;
}
