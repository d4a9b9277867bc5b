#include "BotRuntime.h"

#include "BrowserProfile.h"
#include "HiddenView.h"
#include "LogindPowerControl.h"
#include "WebhookSender.h"
#include "account/AccountFolder.h"
#include "account/OwnerOnly.h"
#include "browser/ImageButtonPosition.h"
#include "platform/Operator.h"
#include "platform/SecretBoxSodium.h"
#include "settings/SettingsLocation.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QWebEnginePage>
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
    const QString dataDir = AccountFolder::defaultDir();
    m_privatePaths = { setup.accountDir.isEmpty() ? dataDir : setup.accountDir,
        setup.secretKeyDir.isEmpty() ? dataDir : setup.secretKeyDir,
        setup.browserStorage.isEmpty() ? defaultProfilePath(setup.profileName)
                                       : setup.browserStorage,
        m_log.folder(), m_store->filePath() };
    m_daily.setFile(QDir(m_privatePaths.first()).filePath(DailyStatistics::FileName));
    m_statistics.setDaily(&m_daily);
    m_dailySave.setInterval(60 * 1000);
    m_dailySave.callOnTimeout([this] { saveDailyStatistics(); });
    if (setup.wallClock)
        m_wallClock = setup.wallClock;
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
    setOperator(op);
}

BotRuntime::BotRuntime(Operator &op)
    : BotRuntime(op, Setup {})
{ }

BotRuntime::~BotRuntime()
{
    // The bot first (it refers to everything), then views, pages and the profile, which
    // writes its cookies when deleted. The day's totals are written before all of it.
    // (The runners' Operators may be gone by now: nothing is posted.)
    if (m_dailySave.isActive())
        m_daily.save();
    m_bot.reset();
    m_hiddenView.reset();
    m_maker.reset();
    m_second.reset();
    m_game.reset();
    delete m_profile;
}

void BotRuntime::setOperator(Operator &op)
{
    m_operator = &op;
    m_log.setOperator(&op);
}

void BotRuntime::quietBrowsers()
{
    if (!hasBrowsers())
        return;
    // Hidden first: only a page that is not visible can be discarded.
    if (m_hiddenView)
        m_hiddenView->hide();
    // A discarded page ends its load and its renderer at once; a page that cannot be
    // discarded is stopped and emptied, unless it never showed anything.
    // The second browser and the maker's page exist only while they are made.
    for (WebEngineBrowser *browser : { m_game.get(), m_second->made(), m_maker->made() }) {
        if (!browser)
            continue;
        QWebEnginePage *page = browser->page();
        page->setVisible(false);
        page->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
        if (page->lifecycleState() == QWebEnginePage::LifecycleState::Discarded)
            continue;
        if (page->url().isEmpty())
            continue; // never shown anything: nothing runs in it
        browser->stop();
        page->setUrl(QUrl(QStringLiteral("about:blank")));
    }
}

SettingsStore::Result BotRuntime::loadSettings()
{
    // Whatever modes an older version or the user left: another local user must not
    // read the e-mail, the webhook's token, the key, the cookies or the history.
    const QStringList tightened = makeOwnerOnly(m_privatePaths);
    if (m_operator) {
        for (const QString &line : tightened)
            m_operator->postHistory(line);
    }
    SettingsStore::Result loaded = m_store->load();
    const Settings &settings = m_store->settings();
    m_log.setSecret(settings.Password);
    m_webhook->setSecret(settings.Password);
    m_log.removeOlderThan(QDate::currentDate(), settings.HistoryDays);
    if (!m_dailySave.isActive()) { // once: a second load would add the file's days again
        const QStringList lines = m_daily.load();
        if (m_operator)
            for (const QString &line : lines)
                m_operator->postHistory(line);
        m_dailySave.start();
    }
    return loaded;
}

void BotRuntime::saveDailyStatistics()
{
    if (!m_dailySave.isActive())
        return; // not loaded yet: a write would replace the file's days with fewer
    const QStringList lines = m_daily.save();
    if (m_operator)
        for (const QString &line : lines)
            m_operator->postHistory(line);
}

Bot &BotRuntime::makeBot(SettingsSaver &saver)
{
    // Q_ASSERT checks only in debug builds; in a release build the caller alone has to make sure
    // that an Operator was given.
    Q_ASSERT(m_operator);
    return makeBot(saver, *m_operator);
}

Bot &BotRuntime::makeBot(SettingsSaver &saver, Operator &op, Statistics *statistics)
{
    Q_ASSERT(hasBrowsers());
    if (statistics)
        statistics->setDaily(&m_daily);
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
            *m_wallClock, m_clock, m_pump, op, m_bot->cycle(), *m_power,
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
    // Both navigations need the browsers, so this must not be called on a runtime set up without
    // them.
    m_maker->navigate(makerStartPage(servers));
    m_game->navigate(servers.game);
}

} // namespace quor
