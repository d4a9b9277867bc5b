#include "probes/Metrics.h"

#include "probes/Health.h"
#include "run/BotStatus.h"
#include "stats/Statistics.h"

#include <optional>

namespace quor {

namespace {

class Families {
public:
    void family(const char *name, const char *type, const char *help)
    {
        m_name = QString::fromLatin1(name);
        m_text += QStringLiteral("# HELP %1 %2\n# TYPE %1 %3\n")
                      .arg(m_name, QString::fromLatin1(help), QString::fromLatin1(type));
    }
    void sample(const QString &value, const QString &labels = {})
    {
        m_text += m_name;
        if (!labels.isEmpty())
            m_text += QLatin1Char('{') + labels + QLatin1Char('}');
        m_text += QLatin1Char(' ') + value + QLatin1Char('\n');
    }
    void sample(quint64 value, const QString &labels = {})
    {
        sample(QString::number(value), labels);
    }
    QString text() const { return m_text; }

private:
    QString m_text;
    QString m_name;
};

QString label(const char *name, const QString &value)
{
    return QString::fromLatin1(name) + QStringLiteral("=\"") + metricsLabelValue(value)
        + QLatin1Char('"');
}

quint64 count(int value)
{
    return value > 0 ? quint64(value) : 0;
}

} // namespace

QString metricsLabelValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('"'))
            out += QStringLiteral("\\\"");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else
            out += c;
    }
    return out;
}

QString metricsText(const MetricsInput &in)
{
    const BotStatus &status = in.status;
    const RunCounters &counters = status.counters();
    const Statistics &stats = in.statistics;
    // A moment of the status's clock in unix seconds, to the millisecond.
    const auto unixSeconds = [&in](qint64 atMs) {
        return QString::number(double(in.wallNowMs + (atMs - in.nowMs)) / 1000.0, 'f', 3);
    };
    Families f;

    f.family("quor_build_info", "gauge", "The program's version (always 1).");
    f.sample(1, label("version", in.version));

    f.family("quor_pages_read_total", "counter", "Game pages read that were no error page.");
    f.sample(counters.pagesRead);

    f.family("quor_fights_total", "counter", "Street fights by result.");
    f.sample(counters.fightsWon, label("result", QStringLiteral("won")));
    f.sample(counters.fightsLost, label("result", QStringLiteral("lost")));

    f.family("quor_loot_total", "counter",
        "Loot since the start by kind: coins (fights and caravans), ore of fights, ore won "
        "at the thimbles, ore dug in the metro.");
    f.sample(count(stats.robbedGold), label("kind", QStringLiteral("coins")));
    f.sample(count(stats.robbedOre), label("kind", QStringLiteral("ore")));
    f.sample(count(stats.thimblesOre), label("kind", QStringLiteral("thimbles_ore")));
    f.sample(count(stats.metroOre), label("kind", QStringLiteral("metro_ore")));

    f.family("quor_restarts_total", "counter",
        "Restarts armed after an error page, a wait given up or a browser glitch.");
    f.sample(counters.restartsArmed);

    f.family("quor_relogins_total", "counter", "Re-logins armed after the game's login form.");
    f.sample(counters.reLoginsArmed);

    f.family("quor_restarts_in_row", "gauge", "Restarts since the last good pass.");
    f.sample(count(status.restartsInRow()));

    f.family("quor_last_good_page_timestamp_seconds", "gauge",
        "When the last game page that was no error page was read (0: none yet).");
    f.sample(status.lastPageMs() ? unixSeconds(*status.lastPageMs()) : QStringLiteral("0"));

    const BotStatus::Activity &activity = status.activity();
    f.family("quor_activity_info", "gauge", "What the bot is doing now (always 1).");
    f.sample(1, label("label", activity.label));

    f.family("quor_activity_since_timestamp_seconds", "gauge", "Since when the activity lasts.");
    f.sample(unixSeconds(activity.sinceMs));

    f.family("quor_activity_expected_end_timestamp_seconds", "gauge",
        "When the page's countdown says the activity ends (no sample: none shown).");
    if (activity.expectedEndMs)
        f.sample(unixSeconds(*activity.expectedEndMs));

    f.family("quor_activity_ceiling_timestamp_seconds", "gauge",
        "When the current wait is given up (no sample: not a bounded wait).");
    if (activity.ceilingMs)
        f.sample(unixSeconds(*activity.ceilingMs));

    f.family("quor_healthy", "gauge", "1 while the bot makes progress (as /healthz).");
    f.sample(Health::judge(status, in.nowMs).ok ? 1 : 0);

    f.family("quor_needs_person", "gauge",
        "1 while the run is stopped by a message that needs a person.");
    f.sample(status.standing() == BotStatus::Standing::NeedsPerson ? 1 : 0);

    f.family("quor_parked", "gauge",
        "1 while the process is kept up with its browsers stopped, until SIGTERM.");
    f.sample(status.parked() ? 1 : 0);

    return f.text();
}

} // namespace quor
