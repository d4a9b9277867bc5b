#pragma once

#include <QString>

namespace quor {

class BotStatus;
class Statistics;

// The bot's numbers in the Prometheus text exposition format (version 0.0.4), every
// family with its HELP and TYPE lines, every name prefixed "quor_": the build, the pages
// read, the fights by result, the loot by kind, the restarts and re-logins armed, the
// last good page, the current activity (its Russian label as a label, escaped) with its
// start, expected end and ceiling, health and whether a person is needed. No e-mail,
// password, nick or address is in it.
//
// Times are the status's monotonic milliseconds, turned into unix seconds with the wall
// time that goes with `nowMs`.
struct MetricsInput {
    const BotStatus &status;
    const Statistics &statistics;
    qint64 nowMs; // the status's clock
    qint64 wallNowMs; // milliseconds since the epoch at nowMs
    QString version;
};

QString metricsText(const MetricsInput &input);

// A label value as the format wants it: backslash, double quote and line feed escaped.
QString metricsLabelValue(const QString &value);

} // namespace quor
