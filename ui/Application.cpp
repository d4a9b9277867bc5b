#include "Application.h"

#include "AudioPlayer.h"
#include "BotWiring.h"
#include "ControlBinder.h"
#include "EngineBrowsers.h"
#include "HistoryView.h"
#include "MainWindow.h"
#include "PopupWindow.h"
#include "SettingsNotebook.h"
#include "WindowOperator.h"
#include "browser/ImageButtonPosition.h"
#include "platform/SecretBoxSodium.h"
#include "settings/ControlValues.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QMessageBox>

namespace quor {

Application::Application(Setup setup, QObject *parent)
    : QObject(parent)
    , m_browsers(setup.views
              ? nullptr
              : std::make_unique<EngineBrowsers>(setup.browserStorage,
                  [this](const QString &body) { return rewriteImageButtonPosition(body, m_rng); }))
    , m_window(std::make_unique<MainWindow>(setup.views ? setup.views : m_browsers->viewFactory()))
    , m_popup(std::make_unique<PopupWindow>())
    , m_audio(std::make_unique<AudioPlayer>())
    , m_operator(std::make_unique<WindowOperator>(*m_window, *m_popup, *m_audio))
    , m_values(std::make_unique<ControlValues>())
    , m_secrets(std::make_unique<SecretBoxSodium>(setup.secretKeyDir))
    , m_store(std::make_unique<SettingsStore>(*m_values, *m_secrets,
          setup.settingsFile.isEmpty() ? settingsFilePath() : setup.settingsFile))
{ }

Application::Application()
    : Application(Setup {})
{ }

Application::~Application() = default;

void Application::start(bool show)
{
    // The window exists with its statistics at zero, on the partner's page and the
    // notebook's "Общие"; now the help texts, the settings, the developer command and
    // the pages, in this order.
    m_window->notebook()->putHelpTexts();
    m_binder = std::make_unique<ControlBinder>(*m_window->notebook(), *m_values, *m_store);
    wireSettings();
    wireNotebook();

    const SettingsStore::Result loaded = m_store->load();
    afterLoadOrSave();
    if (!loaded.ok())
        m_operator->messageBox(loaded.error);
    m_window->setDeveloperMode(m_store->developerMode());

    // The commands can run only now, with the settings loaded.
    if (m_browsers)
        m_bot = std::make_unique<BotWiring>(
            *m_browsers, *m_window, *m_operator, *m_store, m_rng, [this] { saveSettings(); });

    const ServerAddresses &server = m_store->server();
    m_window->setMakerAddress(server.maker);
    QApplication::setApplicationDisplayName(m_window->windowTitle());
    m_window->openPages(server.game, server.maker, server.partner);

    connect(m_window.get(), &MainWindow::quitRequested, this, &Application::quit);
    connect(m_window.get(), &MainWindow::saveRequested, this, &Application::saveSettings);
    if (show)
        m_window->showMaximized();
}

void Application::saveSettings()
{
    const SettingsStore::Result saved = m_store->save();
    afterLoadOrSave();
    if (!saved.ok())
        m_operator->messageBox(saved.error);
}

void Application::afterLoadOrSave()
{
    const Settings &settings = m_store->settings();
    m_popup->setHoverAlpha(settings.MoveMousBlend);
    m_window->history()->setSecret(settings.Password);
    // A path typed into the box reaches the player once it is saved (and at load).
    m_audio->setFileName(settings.AudioFile);
}

void Application::wireSettings()
{
    connect(m_store.get(), &SettingsStore::popupSettingsApplied, this,
        [this](int stayIntervalMs, int opacity) {
            m_popup->setStaySeconds(stayIntervalMs / 1000);
            m_popup->setStartAlpha(opacity);
        });
    connect(
        m_store.get(), &SettingsStore::audioFileLoaded, m_audio.get(), &AudioPlayer::setFileName);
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
        [this](const QDateTime &when) { return m_store->dateTimeText().format(when); });
    connect(notebook, &SettingsNotebook::messageRequested, this,
        [this](const QString &text) { m_operator->messageBox(text); });
}

void Application::quit()
{
    // At once, without saving; a running cycle unwinds from its wait.
    emit m_window->stopRequested();
    m_popup->hide();
    QCoreApplication::quit();
}

} // namespace quor
