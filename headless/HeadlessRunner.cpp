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

bool HeadlessRunner::takePractice(QStringList &arguments)
{
    return arguments.removeAll(QStringLiteral("--practice")) > 0;
}

void HeadlessRunner::setPractice(bool on, const QString &program)
{
    m_practiceOn = on;
    m_practiceProgram = program;
}

QString HeadlessRunner::usage()
{
    return QStringLiteral(
        "usage: quor-headless [--dir DIR] [--listen [ADDR:]PORT] [--park] [start | metro | job]\n"
        "       quor-headless --practice [--listen [ADDR:]PORT] [start | metro | job]\n"
        "  start  the full cycle (\"Старт\"; the default)\n"
        "  metro  the metro only (\"Только метро\")\n"
        "  job    the fast-food job only (\"Только шаурб.\")\n"
        "Settings come from Quor.ini beside the program, as for the window; with\n"
        "--dir DIR everything of one account (Quor.ini, the browser profile, the\n"
        "password's key, the daily history in DIR/logs) lives in DIR.\n"
        "History lines go to standard output; Ctrl-C or SIGTERM stops the bot.\n"
        "--listen [ADDR:]PORT serves /healthz, /readyz and /metrics over HTTP on ADDR\n"
        "(127.0.0.1 when none is given; port 0 picks a free one). --park keeps the\n"
        "program up, browsers stopped, when the run ends with a message that needs a\n"
        "person, until SIGTERM.\n"
        "--practice plays the practice game that comes with the program (a local server\n"
        "on 127.0.0.1, the demo account) in a temporary folder; Quor.ini is not read.\n");
}

HeadlessRunner::HeadlessRunner(Mode mode, BotRuntime::Setup setup)
    : m_mode(mode)
    , m_runtime(m_operator, std::move(setup))
    , m_ownStatus(m_runtime.clock())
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

BotStatus &HeadlessRunner::probeStatus()
{
    return m_runtime.hasBot() ? m_runtime.bot().status() : m_ownStatus;
}

bool HeadlessRunner::openProbes()
{
    if (!m_probeOptions.listen)
        return true;
    m_probes
        = std::make_unique<ProbeServer>([this]() -> const BotStatus & { return probeStatus(); },
            m_runtime.statistics(), m_runtime.clock(), QStringLiteral(QUOR_VERSION));
    const ProbeOptions::Listen &listen = *m_probeOptions.listen;
    QString error;
    const quint16 port = m_probes->listen(listen.address, listen.port, &error);
    if (port == 0) {
        note(error);
        m_probes.reset();
        return false;
    }
    const QString host = listen.address.contains(QLatin1Char(':'))
        ? QLatin1Char('[') + listen.address + QLatin1Char(']')
        : listen.address;
    note(QStringLiteral("Проверки и метрики: http://%1:%2/ (healthz, readyz, metrics)")
             .arg(host)
             .arg(port));
    return true;
}

void HeadlessRunner::note(const QString &text)
{
    // Not a history line of the bot's, but in the same form, so the output stays one
    // kind of line.
    m_operator.postHistory(text);
}

bool HeadlessRunner::prepare()
{
    const QString path = m_runtime.store().filePath();
    if (m_practiceOn) {
        // Defaults for every option (the account's folder is a new, temporary one), the
        // practice game's addresses and the demo account in memory only.
        (void)m_runtime.loadSettings();
        m_practice = std::make_unique<PracticeGame>(m_practiceProgram);
        if (const QString error = m_practice->start(); !error.isEmpty()) {
            note(error);
            return false;
        }
        m_runtime.store().setSessionAccount(m_practice->sessionAccount());
        note(QStringLiteral("Учебная игра: %1 (учётная запись %2)")
                 .arg(m_practice->baseUrl(), PracticeGame::demoEmail()));
    } else if (!QFileInfo::exists(path)) {
        note(QStringLiteral("Нет файла настроек ") + path);
        return false;
    }
    const SettingsStore::Result loaded
        = m_practiceOn ? SettingsStore::Result {} : m_runtime.loadSettings();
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
        bot.status().setStanding(BotStatus::Standing::Playing);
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
    if (m_signalled || m_finished || m_parked)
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
    BotStatus &status = m_runtime.bot().status();
    if (timers.isEnabled(Timer1) || timers.isEnabled(Timer1ForReLogin)) {
        status.setStanding(BotStatus::Standing::Playing);
        return; // the restart comes
    }
    if (m_runtime.hasSchedules() && m_runtime.schedules().startBot()) {
        status.setStanding(BotStatus::Standing::AwaitingSchedule);
        return; // a schedule starts the bot at its time
    }
    if (m_scheduledStop) {
        finish(CleanStop);
        return;
    }
    // A message that needs a person ended the run, and no restart comes.
    status.setStanding(BotStatus::Standing::NeedsPerson);
    if (m_probeOptions.park)
        park();
    else
        finish(Failure);
}

void HeadlessRunner::park()
{
    if (m_parked)
        return;
    m_parked = true;
    BotStatus &parked = probeStatus();
    parked.setStanding(BotStatus::Standing::NeedsPerson);
    parked.setParked(true);
    m_runtime.quietBrowsers();
    note(QStringLiteral("Нужен человек: браузеры остановлены, программа ждёт SIGTERM (--park)"));
}

void HeadlessRunner::requestStop()
{
    if (m_signalled) {
        // A second signal: leave every wait at once.
        finish(CleanStop);
        return;
    }
    m_signalled = true;
    if (m_parked) {
        finish(CleanStop);
        return;
    }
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
    if (!again) // the day's totals, with a history line should the write fail
        m_runtime.saveDailyStatistics();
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
