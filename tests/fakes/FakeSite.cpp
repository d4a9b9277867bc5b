/*
 * Answers page requests from a table of handlers keyed by exact address. Fixed, never-loading and
 * failing pages are stored as handlers too, so serve() has a single path for them all.
 */
#include "FakeSite.h"

namespace quor::test {

void FakeSite::page(const QString &url, const QString &html, qint64 loadMs)
{
    handle(url, [html, loadMs](const Request &) { return Page { html, loadMs, false, false }; });
}

void FakeSite::neverLoads(const QString &url)
{
    handle(url, [](const Request &) { return Page { QString(), 0, true, false }; });
}

void FakeSite::failsForGood(const QString &url)
{
    handle(url, [](const Request &) { return Page { QString(), 200, false, true }; });
}

void FakeSite::handle(const QString &url, Handler handler)
{
    // Inserting under a known address replaces its handler, so a test can change a page between
    // visits.
    m_handlers.insert(url, std::move(handler));
}

void FakeSite::onclick(const QString &script, const QString &url)
{
    m_onclick.emplace_back(script, url);
}

FakeSite::Page FakeSite::serve(const Request &request)
{
    // Logged before the lookup, so visits() also counts requests for unknown addresses.
    requests << (request.isSubmit ? QStringLiteral("POST ") : QStringLiteral("GET ")) + request.url;
    auto it = m_handlers.find(request.url);
    if (it == m_handlers.end())
        return { QStringLiteral(
            "<HTML><HEAD><TITLE>404 Not Found</TITLE></HEAD><BODY>Not Found</BODY></HTML>") };
    return (*it)(request);
}

QString FakeSite::onclickTarget(const QString &script) const
{
    // The first registered match wins, so a specific needle must be registered before a shorter
    // one that it contains.
    for (const auto &[needle, url] : m_onclick) {
        if (!script.isEmpty() && script.contains(needle))
            return url;
    }
    return {};
}

int FakeSite::visits(const QString &url) const
{
    return int(requests.count(QStringLiteral("GET ") + url)
        + requests.count(QStringLiteral("POST ") + url));
}

} // namespace quor::test
