#include "HeadlessRunner.h"

#include "WebhookSender.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

namespace quor {

namespace {

const QString Timer1 = QStringLiteral("Timer1");
const QString Timer1ForReLogin = QStringLiteral("Timer1ForReLogin");

// The statistics box as one line, its captions as the window shows them.
QString statisticsLine(const Statistics &stats)
{
    return QStringLiteral("Статистика: Награблено: %1; У наперсточника: %2; В метро: %3; "
                          "Награблено руды: %4; Руды в час (сред.): %5; Всего: %6")
        .arg(stats.robbedGold)
        .arg(stats.thimblesOre)
        .arg(stats.metroOre)
        .arg(stats.robbedOre)
        .arg(stats.orePerHour())
        .arg(stats.totalOre());
}

} // namespace

std::optional<HeadlessRunner::Mode> HeadlessRunner::parseMode(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return Mode::Full;
    if (arguments.size() > 1)
        return std::nullopt;
    const QString &name = arguments.front();
    if (name == QLatin1String("start"))
        return Mode::Full;
    if (name == QLatin1String("metro"))
        return Mode::MetroOnly;
    if (name == QLatin1String("job"))
        return Mode::JobOnly;
    return std::nullopt;
}

QString HeadlessRunner::usage()
{
    return QStringLiteral(
        "usage: quor-headless [--dir DIR] [start | metro | job]\n"
        "  start  the full cycle (\"Старт\"; the default)\n"
        "  metro  the metro only (\"Только метро\")\n"
        "  job    the fast-food job only (\"Только шаурб.\")\n"
        "Settings come from Quor.ini beside the program, as for the window; with\n"
        "--dir DIR everything of one account (Quor.ini, the browser profile, the\n"
        "password's key, the daily history in DIR/logs) lives in DIR.\n"
        "History lines go to standard output; Ctrl-C or SIGTERM stops the bot.\n");
}

HeadlessRunner::HeadlessRunner(Mode mode, BotRuntime::Setup setup)
    : m_mode(mode)
    , m_runtime(m_operator, std::move(setup))
{
    m_operator.setDailyLog(&m_runtime.dailyLog());
    WebhookSender &webhook = m_runtime.webhook();
    m_operator.setNoticeHandler(
        [&webhook](const QString &kind, const QString &text) { webhook.send(kind, text); });
    webhook.setFailureHandler([this](const QString &text) { m_operator.postHistory(text); });
}

HeadlessRunner::HeadlessRunner(Mode mode)
    : HeadlessRunner(mode, BotRuntime::Setup {})
{ }

void HeadlessRunner::note(const QString &text)
{
    // Not a history line of the bot's, but in the same form, so the output stays one
    // kind of line.
    m_operator.postHistory(text);
}

bool HeadlessRunner::prepare()
{
    const QString path = m_runtime.store().filePath();
    if (!QFileInfo::exists(path)) {
        note(QStringLiteral("Нет файла настроек ") + path);
        return false;
    }
    const SettingsStore::Result loaded = m_runtime.loadSettings();
    if (!loaded.ok()) {
        note(QStringLiteral("Сообщение: ") + loaded.error);
        return false;
    }
    // A first run: the same message as the window's Start, before any page is opened.
    if (const QString unset = m_runtime.store().server().unsetMessage(); !unset.isEmpty()) {
        m_operator.messageBox(unset);
        return false;
    }
    m_operator.setSettings(&m_runtime.store().settings());
    Bot &bot = m_runtime.makeBot(m_saver);
    // No window shows the statistics box: its values go out as a line at every change.
    Statistics &stats = m_runtime.statistics();
    stats.setRefreshListener([this, &stats] { note(statisticsLine(stats)); });
    // Nor the status line: a line when the bot starts a wait, stops or awaits a restart.
    m_statusLines = std::make_unique<HeadlessStatusLines>(bot.status(), m_operator);

    // The restart timers go through enter() as well, so the runner sees every run end.
    m_runtime.timers().setHandler(
        Timer1, [this, &bot] { enter([&bot] { bot.cycle().Timer1Timer(); }); });
    m_runtime.timers().setHandler(
        Timer1ForReLogin, [this, &bot] { enter([&bot] { bot.cycle().Timer1ForReLoginTimer(); }); });
    // A signal that came while a restart handler waited for the game's page: the run it
    // starts cleared the Stop flag, so Stop again at once.
    m_operator.setRunStartedHandler([this, &bot] {
        m_scheduledStop = false;
        if (m_signalled)
            bot.cycle().Stop();
    });
    startSchedules(bot);
    return true;
}

void HeadlessRunner::startSchedules(Bot &bot)
{
    Schedules &schedules = m_runtime.startSchedules(m_operator,
        { [this] { requestStop(); },
            [this](const QString &title, const QString &text) {
                m_operator.messageBox(title + QStringLiteral(": ") + text);
            } });
    // The ticks go through enter() as well, so the runner sees the runs they start.
    const auto tick = [this, &bot](Schedule &schedule) {
        enter([this, &bot, &schedule] {
            if (schedule.tick() && bot.run().stopRequested())
                m_scheduledStop = true;
        });
    };
    m_runtime.timers().setHandler(
        Schedules::FirstTimer, [tick, &schedules] { tick(schedules.first()); });
    m_runtime.timers().setHandler(
        Schedules::SecondTimer, [tick, &schedules] { tick(schedules.second()); });
}

void HeadlessRunner::start()
{
    m_runtime.openStartPages();
    QTimer::singleShot(0, [this] {
        Cycle &cycle = m_runtime.bot().cycle();
        enter([this, &cycle] {
            switch (m_mode) {
            case Mode::Full:
                cycle.StartFullCycle();
                break;
            case Mode::MetroOnly:
                cycle.StartMetroOnly();
                break;
            case Mode::JobOnly:
                cycle.StartJobOnly();
                break;
            }
        });
    });
}

void HeadlessRunner::enter(const std::function<void()> &command)
{
    if (m_signalled || m_finished)
        return;
    ++m_depth;
    command();
    --m_depth;
    if (m_depth == 0)
        settle();
}

void HeadlessRunner::settle()
{
    if (m_runtime.bot().cycle().isRunning())
        return;
    if (m_signalled) {
        finish(CleanStop);
        return;
    }
    QtTimers &timers = m_runtime.timers();
    if (timers.isEnabled(Timer1) || timers.isEnabled(Timer1ForReLogin))
        return; // the restart comes
    if (m_runtime.hasSchedules() && m_runtime.schedules().startBot())
        return; // a schedule starts the bot at its time
    finish(m_scheduledStop ? CleanStop : Failure);
}

void HeadlessRunner::requestStop()
{
    if (m_signalled) {
        // A second signal: leave every wait at once.
        finish(CleanStop);
        return;
    }
    m_signalled = true;
    if (m_runtime.hasBot()) {
        m_runtime.timers().setEnabled(Timer1, false);
        m_runtime.timers().setEnabled(Timer1ForReLogin, false);
        m_runtime.bot().cycle().Stop();
    }
    if (m_depth == 0)
        finish(CleanStop);
}

void HeadlessRunner::finish(int status)
{
    const bool again = m_finished;
    m_finished = true;
    m_status = status;
    WebhookSender &webhook = m_runtime.webhook();
    if (again || webhook.pending() == 0) {
        QCoreApplication::exit(status);
        return;
    }
    // The last notices (the message box that ended the run) still go out, each within
    // its timeout.
    QObject::connect(&webhook, &WebhookSender::finished, &webhook, [&webhook, status] {
        if (webhook.pending() == 0)
            QCoreApplication::exit(status);
    });
    QTimer::singleShot(WebhookSender::DefaultTimeoutMs + 500, &webhook,
        [status] { QCoreApplication::exit(status); });
}

} // namespace quor
