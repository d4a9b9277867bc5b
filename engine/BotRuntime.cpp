#include "BotRuntime.h"

#include "BrowserProfile.h"
#include "HiddenView.h"
#include "LogindPowerControl.h"
#include "WebhookSender.h"
#include "browser/ImageButtonPosition.h"
#include "platform/SecretBoxSodium.h"
#include "settings/SettingsLocation.h"

#include <QDate>
#include <QFileInfo>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace quor {

namespace {

// How long the hidden second browser may stay unused before it is let go.
constexpr int SecondBrowserIdleMs = 120 * 1000;

} // namespace

BotRuntime::BotRuntime(Setup setup)
    : m_secrets(std::make_unique<SecretBoxSodium>(setup.secretKeyDir))
    , m_store(std::make_unique<SettingsStore>(m_values, *m_secrets,
          setup.settingsFile.isEmpty() ? settingsFilePath() : setup.settingsFile))
    , m_webhook(std::make_unique<WebhookSender>(m_store->settings()))
{
    m_log.setFolder(setup.logsDir.isEmpty()
            ? QFileInfo(m_store->filePath()).absolutePath() + QStringLiteral("/logs")
            : setup.logsDir);
    if (!setup.browsers)
        return;
    m_profile = makePersistentProfile(setup.profileName, nullptr, setup.browserStorage);
    m_game = std::make_unique<WebEngineBrowser>(
        m_profile, [this](const QString &body) { return rewriteImageButtonPosition(body, m_rng); });
    const auto plain = [this] { return std::make_unique<WebEngineBrowser>(m_profile); };
    m_second = std::make_unique<OnDemandBrowser>(plain);
    // The hunting club's visits are short and far apart (its orders are few a day).
    m_second->setIdleRelease(SecondBrowserIdleMs);
    QObject::connect(m_second.get(), &OnDemandBrowser::browserMade, m_second.get(),
        [this](WebEngineBrowser *browser) { m_hiddenView.reset(showHiddenView(browser->page())); });
    QObject::connect(m_second.get(), &OnDemandBrowser::browserReleasing, m_second.get(),
        [this](WebEngineBrowser *) { m_hiddenView.reset(); });
    m_maker = std::make_unique<OnDemandBrowser>(plain);
    m_maker->setParking(true);
}

BotRuntime::BotRuntime(Operator &op, Setup setup)
    : BotRuntime(std::move(setup))
{
    m_operator = &op;
}

BotRuntime::BotRuntime(Operator &op)
    : BotRuntime(op, Setup {})
{ }

BotRuntime::~BotRuntime()
{
    // The bot first (it refers to everything), then views, pages and the profile, which
    // writes its cookies when deleted.
    m_bot.reset();
    m_hiddenView.reset();
    m_maker.reset();
    m_second.reset();
    m_game.reset();
    delete m_profile;
}

SettingsStore::Result BotRuntime::loadSettings()
{
    SettingsStore::Result loaded = m_store->load();
    const Settings &settings = m_store->settings();
    m_log.setSecret(settings.Password);
    m_webhook->setSecret(settings.Password);
    m_log.removeOlderThan(QDate::currentDate(), settings.HistoryDays);
    return loaded;
}

Bot &BotRuntime::makeBot(SettingsSaver &saver)
{
    Q_ASSERT(m_operator);
    return makeBot(saver, *m_operator);
}

Bot &BotRuntime::makeBot(SettingsSaver &saver, Operator &op, Statistics *statistics)
{
    Q_ASSERT(hasBrowsers());
    if (!m_bot) {
        m_bot = std::make_unique<Bot>(Bot::Browsers { *m_game, *m_second, *m_maker },
            Bot::Platform { m_pump, m_clock, m_timers, op, m_rng }, m_store->settings(),
            m_store->server(), saver,
            Bot::Shared {
                m_values, m_store->dateTimeText(), statistics ? *statistics : m_statistics });
        // Every start reads the maker's page afresh, which is let go again once read.
        m_bot->cycle().addRunReset([this] { m_maker->openForRead(); });
    }
    return *m_bot;
}

Schedules &BotRuntime::startSchedules(Operator &op, ScheduleHooks hooks)
{
    Q_ASSERT(m_bot);
    if (!m_schedules) {
        m_power = std::make_unique<LogindPowerControl>();
        m_schedules = std::make_unique<Schedules>(Schedule::Parts { m_store->settings(), m_timers,
            m_wallClock, m_clock, m_pump, op, m_bot->cycle(), *m_power,
            std::move(hooks.closeProgram), std::move(hooks.errorBox) });
        m_schedules->begin();
    }
    return *m_schedules;
}

QString BotRuntime::makerStartPage(const ServerAddresses &servers)
{
    return servers.makerStartPage();
}

void BotRuntime::openStartPages()
{
    const ServerAddresses &servers = m_store->server();
    m_maker->navigate(makerStartPage(servers));
    m_game->navigate(servers.game);
}

} // namespace quor
