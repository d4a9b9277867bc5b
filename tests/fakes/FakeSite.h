#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace quor::test {

// A small fake web site: addresses and clicks map to fixture pages. Fixture pages are
// written in the serialized form of the game's pages (upper-case tags, unquoted plain
// values, e.g. "<LABEL for=login-remember>"); a page's text is the fixture text itself.
class FakeSite {
public:
    struct Request {
        QString url;
        QHash<QString, QString> fields; // a submitted form's fields; empty for a GET
        bool isSubmit = false;
    };
    struct Page {
        QString html;
        qint64 loadMs = 200; // virtual time until the page has loaded
        bool neverLoads = false;
        bool noDocument = false; // completes without a document (the engine gave up)
    };
    using Handler = std::function<Page(const Request &)>;

    // A fixed page at an address (exact, after resolution).
    void page(const QString &url, const QString &html, qint64 loadMs = 200);
    // A page that starts loading and never completes.
    void neverLoads(const QString &url);
    // A page whose load completes without a document.
    void failsForGood(const QString &url);
    // A page computed per request (form fields, visit counts...).
    void handle(const QString &url, Handler handler);
    // A click on an element whose "onclick" contains script goes to url.
    void onclick(const QString &script, const QString &url);

    // The page at url; an unknown address gives a "Not Found" page.
    Page serve(const Request &request);
    // The address an onclick script leads to, or empty.
    QString onclickTarget(const QString &script) const;

    // Every request served, as "GET url" or "POST url".
    QStringList requests;
    int visits(const QString &url) const;

private:
    QHash<QString, Handler> m_handlers;
    std::vector<std::pair<QString, QString>> m_onclick;
};

} // namespace quor::test
