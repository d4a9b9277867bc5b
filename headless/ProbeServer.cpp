/*
 * Answers three HTTP paths from the bot's live state. The constructor registers the routes, and
 * listen() then opens the port and gives the socket to the HTTP server. Each GET handler asks the
 * status source anew, so the answers follow a change of the status object behind it. The
 * statistics and the clock are held by reference and must outlive the server.
 */
#include "ProbeServer.h"

#include "platform/Clock.h"
#include "probes/Health.h"
#include "probes/Metrics.h"

#include <QDateTime>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QTcpServer>

#include <memory>

namespace quor {

namespace {

using Method = QHttpServerRequest::Method;
using Status = QHttpServerResponse::StatusCode;

// The reason is the whole body, with a newline after it; `ok` picks only between 200 and 503.
QHttpServerResponse plain(bool ok, const QString &reason)
{
    return QHttpServerResponse(QByteArrayLiteral("text/plain; charset=utf-8"),
        reason.toUtf8() + '\n', ok ? Status::Ok : Status::ServiceUnavailable);
}

} // namespace

ProbeServer::ProbeServer(
    StatusSource status, const Statistics &statistics, const Clock &clock, QString version)
    : m_status(std::move(status))
    , m_statistics(statistics)
    , m_clock(clock)
    , m_version(std::move(version))
{
    m_server.route(QStringLiteral("/healthz"), Method::Get, [this] {
        const Health health = Health::judge(m_status(), m_clock.nowMs());
        return plain(health.ok, health.reason);
    });
    m_server.route(QStringLiteral("/readyz"), Method::Get, [this] {
        const Readiness readiness = Readiness::judge(m_status());
        return plain(readiness.ok, readiness.reason);
    });
    m_server.route(QStringLiteral("/metrics"), Method::Get, [this] {
        // Two times go in: the injected clock's, which the health check uses as well, and the
        // system's milliseconds since the epoch.
        const QString text = metricsText({ m_status(), m_statistics, m_clock.nowMs(),
            QDateTime::currentMSecsSinceEpoch(), m_version });
        return QHttpServerResponse(QByteArray(MetricsContentType), text.toUtf8());
    });
    // Every known method but GET, so a wrong method on these paths gets 405 rather than the 404 of
    // an unknown path.
    const QHttpServerRequest::Methods others
        = QHttpServerRequest::Methods(Method::AnyKnown) & ~QHttpServerRequest::Methods(Method::Get);
    for (const char *path : { "/healthz", "/readyz", "/metrics" }) {
        m_server.route(QString::fromLatin1(path), others,
            [] { return QHttpServerResponse(Status::MethodNotAllowed); });
    }
}

quint16 ProbeServer::listen(const QString &address, quint16 port, QString *error)
{
    const QHostAddress host(address);
    auto tcp = std::make_unique<QTcpServer>();
    if (host.isNull() || !tcp->listen(host, port)) {
        if (error) {
            *error = QStringLiteral("Не удалось открыть порт проверок %1:%2: %3")
                         .arg(address)
                         .arg(port)
                         .arg(tcp->errorString());
        }
        return 0;
    }
    // Read while `tcp` still owns the socket; for port 0 this is the port the system picked.
    const quint16 bound = tcp->serverPort();
    m_server.bind(tcp.release()); // the server takes it as its child
    return bound;
}

} // namespace quor
