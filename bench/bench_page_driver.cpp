// An element search over a page of 5 000 elements on the fake browser: the cost of the
// page driver's side of an element action (the queries, the test per element, the
// index counting), without the engine.
#include "BotHarness.h"

#include <benchmark/benchmark.h>

namespace {

using quor::test::BotHarness;

const QString PageUrl = QStringLiteral("http://game.test/big/");

QString bigPage(int elements)
{
    QString page = QStringLiteral("<HTML><HEAD><TITLE>big</TITLE></HEAD><BODY>");
    for (int i = 0; i < elements; ++i) {
        if (i % 2 == 0)
            page += QStringLiteral("<DIV onclick=\"show(%1)\" id=d%1>text %1</DIV>").arg(i);
        else
            page += QStringLiteral("<A href=\"/item/%1/\" class=item>item %1</A>").arg(i);
    }
    return page + QStringLiteral("</BODY></HTML>");
}

struct BigPage {
    BotHarness h;
    BigPage()
    {
        h.site.page(PageUrl, bigPage(5000));
        h.game.show(PageUrl);
        h.bot().page().GetHTMLCode();
    }
};

// A search that examines every element and matches none (no click follows).
void BM_ClickOnDivNoMatch(benchmark::State &state)
{
    BigPage page;
    for (auto _ : state)
        page.h.bot().actions().ClickOnDiv(QStringLiteral("absent("));
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_ClickOnDivNoMatch)->Unit(benchmark::kMicrosecond);

// An indexed search over two properties that matches none.
void BM_ClickDivClassCNoMatch(benchmark::State &state)
{
    BigPage page;
    for (auto _ : state)
        page.h.bot().actions().ClickDivClassC(QStringLiteral("absent"), 3);
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_ClickDivClassCNoMatch)->Unit(benchmark::kMicrosecond);

// Links by text or class: the last of 2 500 links matches and is clicked, then the page
// is copied and the page pause taken (on virtual time).
void BM_ClickOnLinkLast(benchmark::State &state)
{
    BigPage page;
    for (auto _ : state) {
        state.PauseTiming(); // back to the big page (parsing it is the fake's cost)
        page.h.game.show(PageUrl);
        state.ResumeTiming();
        page.h.bot().actions().ClickOnLink(QStringLiteral("item 4999"));
    }
    state.SetItemsProcessed(state.iterations() * 2500);
}
BENCHMARK(BM_ClickOnLinkLast)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
