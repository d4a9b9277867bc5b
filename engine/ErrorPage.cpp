/*
 * Builds a small self-contained HTML page from the engine's account of a failed load, choosing the
 * title and the optional no-connection item by error domain.
 */
#include "ErrorPage.h"

#include <QWebEngineLoadingInfo>

namespace quor {

QString errorPageHtml(const QWebEngineLoadingInfo &info)
{
    const bool network = info.errorDomain() == QWebEngineLoadingInfo::ConnectionErrorDomain
        || info.errorDomain() == QWebEngineLoadingInfo::DnsErrorDomain;
    // An HTTP error is titled by its status, so 404 gives "HTTP 404"; connection, DNS and other
    // errors share the fixed sentence.
    const QString title = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
        ? QStringLiteral("HTTP %1").arg(info.errorCode())
        : QStringLiteral("Не удается отобразить эту страницу");
    QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>")
        + title.toHtmlEscaped() + QStringLiteral("</title></head><body><!-- Error Body --><h1>")
        + title.toHtmlEscaped() + QStringLiteral("</h1>");
    if (network)
        html += QStringLiteral(
            "<ul><li id=\"causeNotConnected\">Нет подключения к Интернету.</li></ul>");
    // The engine's text is plain text, so it is escaped before it enters the markup.
    html += QStringLiteral("<p>") + info.errorString().toHtmlEscaped()
        + QStringLiteral("</p></body></html>");
    return html;
}

} // namespace quor
