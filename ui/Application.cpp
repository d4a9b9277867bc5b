#include "Application.h"

#include "AudioPlayer.h"
#include "BotRuntime.h"
#include "BotWiring.h"
#include "BrowserPageView.h"
#include "ControlBinder.h"
#include "FirstRunBanner.h"
#include "HistoryView.h"
#include "MainWindow.h"
#include "PopupWindow.h"
#include "PracticeGame.h"
#include "QtTranslations.h"
#include "SettingsNotebook.h"
#include "StatsBox.h"
#include "WebhookSender.h"
#include "WindowOperator.h"
#include "settings/ControlValues.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace quor {

namespace {

BotRuntime::Setup runtimeSetup(const Application::Setup &setup)
{
    BotRuntime::Setup runtime;
    runtime.settingsFile = setup.settingsFile;
    runtime.secretKeyDir = setup.secretKeyDir;
    runtime.browserStorage = setup.browserStorage;
    runtime.logsDir = setup.logsDir;
    runtime.accountDir = setup.accountDir;
    runtime.wallClock = setup.wallClock;
    runtime.browsers = !setup.views;
    return runtime;
}

} // namespace

Application::Application(Setup setup, QObject *parent)
    : QObject(parent)
    , m_runtime(std::make_unique<BotRuntime>(runtimeSetup(setup)))
    , m_store(m_runtime->store())
    , m_window(
          std::make_unique<MainWindow>(setup.views ? setup.views : browserPageViews(*m_runtime)))
    , m_popup(std::make_unique<PopupWindow>())
    , m_audio(std::make_unique<AudioPlayer>())
    , m_operator(std::make_unique<WindowOperator>(*m_window, *m_popup, *m_audio))
    , m_practiceAtStart(setup.practice)
    , m_practiceProgram(setup.practiceProgram)
{
    installRussianQtTranslations();
    // The box's statistics count into the account's totals per day, bot or no bot.
    m_window->statsBox()->statistics().setDaily(&m_runtime->dailyStatistics());
    // The first run's banner and the practice game's command beside the others.
    m_banner = new FirstRunBanner(m_window.get());
    m_window->addBanner(m_banner);
    connect(m_banner, &FirstRunBanner::practiceRequested, this, &Application::startPractice);
    auto *practice = new QPushButton(QStringLiteral("Учебная игра"), m_window.get());
    practice->setObjectName(QStringLiteral("PracticeGameCommand"));
    practice->setToolTip(QStringLiteral("Бот играет в учебную игру на этом компьютере; "
                                        "настройки не меняются"));
    m_window->addCommand(practice);
    connect(practice, &QPushButton::clicked, this, &Application::startPractice);
    m_popup->keepClearOf(m_window.get());
    m_operator->setDailyLog(&m_runtime->dailyLog());
    // The start's history lines and the daily log's failures go to the window.
    m_runtime->setOperator(*m_operator);
    WebhookSender &webhook = m_runtime->webhook();
    m_operator->setNoticeHandler(
        [&webhook](const QString &kind, const QString &text) { webhook.send(kind, text); });
    webhook.setFailureHandler([this](const QString &text) { m_operator->postHistory(text); });
}

Application::Application()
    : Application(Setup {})
{ }

Application::~Application()
{
    // The day's totals while the history can still tell of a failed write.
    m_runtime->saveDailyStatistics();
}

SettingsStore &Application::settings() const
{
    return m_store;
}

ControlValues &Application::controlValues() const
{
    return m_runtime->controlValues();
}

void Application::start(bool show)
{
    // The window exists with its statistics at zero, on the partner's page and the
    // notebook's "Общие"; now the help texts, the settings, the developer command and
    // the pages, in this order.
    m_window->notebook()->putHelpTexts();
    m_binder = std::make_unique<ControlBinder>(
        *m_window->notebook(), m_runtime->controlValues(), m_store);
    wireSettings();
    wireNotebook();

    const SettingsStore::Result loaded = m_runtime->loadSettings();
    afterLoadOrSave();
    if (!loaded.ok())
        m_operator->showMessage(loaded.error);
    m_window->setDeveloperMode(m_store.developerMode());

    // The commands can run only now, with the settings loaded.
    if (m_runtime->hasBrowsers()) {
        m_bot = std::make_unique<BotWiring>(
            *m_runtime, *m_window, *m_operator, [this] { return saveQuietly(); });
        // The daily schedules of the pages "Таймер" and "Таймер2" run from now on.
        m_runtime->startSchedules(*m_operator, { [this] { quit(); }, &showErrorBox });
    }

    // The pages through the tabs (the game and maker tabs drive the runtime's browsers),
    // the forum's and the partner's as well.
    openServerPages();

    connect(m_window.get(), &MainWindow::quitRequested, this, &Application::quit);
    connect(m_window.get(), &MainWindow::saveRequested, this, &Application::saveSettings);
    // A first run opens where the addresses are filled in: "Настройки", "Общие", with the
    // group "Сервер" on top.
    updateBanner();
    if (!m_store.server().unsetMessage().isEmpty()) {
        m_window->showTab(MainWindow::SettingsTab);
        m_window->notebook()->pages()->setCurrentIndex(0);
    }
    if (show)
        m_window->showMaximized();
    if (m_practiceAtStart)
        QTimer::singleShot(0, this, &Application::startPractice);
}

bool Application::practiceRuns() const
{
    return m_practice && m_practice->running();
}

void Application::startPractice()
{
    if (practiceRuns() || (m_bot && m_runtime->bot().cycle().isRunning()))
        return;
    m_practice = std::make_unique<PracticeGame>(m_practiceProgram);
    if (const QString error = m_practice->start(); !error.isEmpty()) {
        m_practice.reset();
        m_operator->showMessage(error);
        return;
    }
    m_store.setSessionAccount(m_practice->sessionAccount());
    afterLoadOrSave();
    m_operator->postHistory(QStringLiteral("Учебная игра: %1 (учётная запись %2); настройки "
                                           "не меняются.")
                                .arg(m_practice->baseUrl(), PracticeGame::demoEmail()));
    openServerPages();
    updateBanner();
    m_window->showTab(MainWindow::GameTab);
    // «Старт» for the player, from the event loop (the run lasts inside its handler).
    if (m_bot) {
        QTimer::singleShot(0, this, [this] {
            if (QPushButton *start = m_window->commandButton(QStringLiteral("button1"));
                start->isEnabled())
                start->click();
        });
    }
}

void Application::updateBanner()
{
    if (m_store.hasSessionAccount() && m_practice)
        m_banner->showPractice(m_practice->baseUrl(), PracticeGame::demoEmail());
    else if (!m_store.server().unsetMessage().isEmpty())
        m_banner->showUnset();
    else
        m_banner->hide();
}

void Application::showErrorBox(const QString &title, const QString &text)
{
    // Without an owner, an OK button and no icon. It comes when the shutdown's answer
    // arrives, maybe during a run: shown without a loop of its own, so the run goes on.
    auto *box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("ScheduleErrorBox"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

void Application::openServerPages()
{
    const ServerAddresses &server = m_store.server();
    m_openedServer = server;
    // The caption is exactly "Quor 4.8 - " and the site: no application display name is
    // set, since Qt would append it to the caption (and keep the old one after a change).
    m_window->setMakerAddress(server.maker);
    // A placeholder is no page: its tab stays empty until the address is saved.
    const auto shown = [](const QString &address) {
        return ServerAddresses::isPlaceholder(address) ? QString() : address;
    };
    m_window->openPages(shown(server.game), shown(server.maker), shown(server.partner));
}

void Application::saveSettings()
{
    const QString error = saveQuietly();
    if (error.isEmpty())
        return;
    // A text that stopped the save: its page shown, the box selected and focused.
    if (!m_lastSaveControl.isEmpty()) {
        m_window->showTab(MainWindow::SettingsTab);
        m_window->notebook()->showControl(m_lastSaveControl);
    }
    m_operator->showMessage(error);
}

QString Application::saveQuietly()
{
    const SettingsStore::Result saved = m_store.save();
    m_lastSaveControl = saved.control;
    afterLoadOrSave();
    // A first run: the addresses just set in the group "Сервер" show at once, without a
    // restart. (No run can last while one is unset, so no run's page is replaced.)
    const ServerAddresses &server = m_store.server();
    const bool changed = server.game != m_openedServer.game || server.maker != m_openedServer.maker
        || server.partner != m_openedServer.partner;
    if (changed && !m_openedServer.unsetMessage().isEmpty())
        openServerPages();
    updateBanner();
    return saved.error;
}

void Application::afterLoadOrSave()
{
    const Settings &settings = m_store.settings();
    m_popup->setHoverAlpha(settings.MoveMousBlend);
    m_window->history()->setSecret(settings.Password);
    m_runtime->dailyLog().setSecret(settings.Password);
    m_runtime->webhook().setSecret(settings.Password);
    // A path typed into the box reaches the player once it is saved (and at load).
    m_audio->setFileName(settings.AudioFile);
}

void Application::wireSettings()
{
    connect(&m_store, &SettingsStore::popupSettingsApplied, this,
        [this](int stayIntervalMs, int opacity) {
            m_popup->setStaySeconds(stayIntervalMs / 1000);
            m_popup->setStartAlpha(opacity);
        });
    connect(&m_store, &SettingsStore::audioFileLoaded, m_audio.get(), &AudioPlayer::setFileName);
    connect(
        m_window->notebook(), &SettingsNotebook::saveRequested, this, &Application::saveSettings);
}

void Application::wireNotebook()
{
    SettingsNotebook *notebook = m_window->notebook();
    connect(notebook, &SettingsNotebook::testPopupRequested, this,
        [this] { m_operator->popup(QStringLiteral("\r\rТестовое сообщение")); });
    connect(notebook, &SettingsNotebook::testAudioRequested, this, [this] { m_audio->play(); });
    connect(notebook, &SettingsNotebook::audioFileChosen, m_audio.get(), &AudioPlayer::setFileName);
    notebook->setListDateTimeFormat(
        [this](const QDateTime &when) { return m_store.dateTimeText().format(when); });
    connect(notebook, &SettingsNotebook::messageRequested, this,
        [this](const QString &text) { m_operator->showMessage(text); });
}

void Application::quit()
{
    // At once, without saving; a running cycle unwinds from its wait.
    emit m_window->stopRequested();
    m_popup->hide();
    QCoreApplication::quit();
}

} // namespace quor
