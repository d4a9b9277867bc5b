#include "BotWiring.h"

#include "Bot.h"
#include "EngineBrowsers.h"
#include "MainWindow.h"
#include "settings/SettingsStore.h"

namespace quor {

bool BotWiring::Saver::hasUnsavedChanges() const
{
    return m_store.hasUnsavedChanges();
}

BotWiring::BotWiring(EngineBrowsers &browsers, MainWindow &window, Operator &op,
    SettingsStore &store, Rng &rng, std::function<void()> save, QObject *parent)
    : QObject(parent)
    , m_pump(m_clock)
    , m_rng(rng)
    , m_saver(store, std::move(save))
{
    m_bot = std::make_unique<Bot>(
        Bot::Browsers { browsers.game(), browsers.second(), browsers.maker() },
        Bot::Platform { m_pump, m_clock, m_timers, op, m_rng }, store.settings(), store.server(),
        m_saver);

    // A start command returns when its run ends; the window keeps working meanwhile
    // because every wait of the run pumps the event loop.
    connect(&window, &MainWindow::startRequested, this, [this](MainWindow::RunMode mode) {
        switch (mode) {
        case MainWindow::RunMode::Full:
            m_bot->cycle().Start();
            break;
        case MainWindow::RunMode::MetroOnly:
            m_bot->cycle().StartMetroOnly();
            break;
        case MainWindow::RunMode::JobOnly:
            m_bot->cycle().StartJobOnly();
            break;
        }
    });
    connect(&window, &MainWindow::stopRequested, this, [this] { m_bot->cycle().Stop(); });
    window.setPageTextSource([this] {
        m_bot->page().GetHTMLCode();
        return m_bot->page().PageText();
    });
}

BotWiring::~BotWiring() = default;

} // namespace quor
