#pragma once

#include <QHttpServer>
#include <QString>

#include <functional>

namespace quor {

class BotStatus;
class Clock;
class Statistics;

// The runner's HTTP probes on the bot's own event loop (QHttpServer in the main thread:
// an answer proves the loop turns; the bot's waits are nested event loops, which deliver
// the server's socket events too). GET only; no request body is read.
//
//     GET /healthz  200 "ok" while the bot makes progress (Health), 503 and the reason
//     GET /readyz   200 "ok" while it plays, 503 while the run needs a person (Readiness)
//     GET /metrics  the Prometheus text format (metricsText)
//
// Any other method on these paths: 405; any other path: 404.
class ProbeServer {
public:
    // The status the answers are made of: the bot's, or the runner's own before (or
    // without) a bot.
    using StatusSource = std::function<const BotStatus &()>;

    ProbeServer(
        StatusSource status, const Statistics &statistics, const Clock &clock, QString version);

    // Listens on an IP address; the port bound (a free one for 0), or 0 with `error`.
    quint16 listen(const QString &address, quint16 port, QString *error);

    static constexpr const char *MetricsContentType = "text/plain; version=0.0.4; charset=utf-8";

private:
    QHttpServer m_server;
    StatusSource m_status;
    const Statistics &m_statistics;
    const Clock &m_clock;
    QString m_version;
};

} // namespace quor
