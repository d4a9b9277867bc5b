#include "Application.h"

#include "AudioPlayer.h"
#include "MainWindow.h"
#include "PopupWindow.h"
#include "SettingsNotebook.h"
#include "WindowOperator.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSlider>

namespace quor {

Application::Application(PageViewFactory views, QObject *parent)
    : QObject(parent)
    , m_window(std::make_unique<MainWindow>(views))
    , m_popup(std::make_unique<PopupWindow>())
    , m_audio(std::make_unique<AudioPlayer>())
    , m_operator(std::make_unique<WindowOperator>(*m_window, *m_popup, *m_audio))
{ }

Application::~Application() = default;

void Application::start(bool show)
{
    m_window->notebook()->putHelpTexts();
    wireNotebook();
    const QString game = QStringLiteral("http://game.invalid");
    const QString maker = QStringLiteral("http://maker.invalid");
    const QString partner = QStringLiteral("http://partner.invalid");
    m_window->setMakerAddress(maker);
    QApplication::setApplicationDisplayName(m_window->windowTitle());
    m_window->openPages(game, maker, partner);

    connect(m_window.get(), &MainWindow::quitRequested, this, &Application::quit);
    if (show)
        m_window->showMaximized();
}

void Application::wireNotebook()
{
    SettingsNotebook *notebook = m_window->notebook();
    connect(notebook, &SettingsNotebook::testPopupRequested, this,
        [this] { m_operator->popup(QStringLiteral("\r\rТестовое сообщение")); });
    connect(notebook, &SettingsNotebook::testAudioRequested, this, [this] { m_audio->play(); });
    connect(notebook, &SettingsNotebook::audioFileChosen, this,
        [this](const QString &path) { m_audio->setFileName(path); });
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
