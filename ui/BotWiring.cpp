#include "BotWiring.h"

#include "Bot.h"
#include "BotRuntime.h"
#include "MainWindow.h"
#include "SettingsNotebook.h"
#include "StatsBox.h"
#include "StatusLine.h"
#include "platform/Operator.h"
#include "settings/SettingsStore.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace quor {

const QString BotWiring::StopLine = QStringLiteral("Стоп: бот остановлен командой «Стоп».");

bool BotWiring::Saver::hasUnsavedChanges() const
{
    return m_store.hasUnsavedChanges();
}

BotWiring::BotWiring(BotRuntime &runtime, MainWindow &window, Operator &op,
    std::function<QString()> save, QObject *parent)
    : QObject(parent)
    , m_saver(runtime.store(), std::move(save))
{
    // The bot adds its loot to the statistics the window's box shows.
    Bot &bot = runtime.makeBot(m_saver, op, &window.statsBox()->statistics());

    // A start command returns when its run ends; the window keeps working meanwhile
    // because every wait of the run pumps the event loop.
    connect(&window, &MainWindow::startRequested, this, [&bot](MainWindow::RunMode mode) {
        switch (mode) {
        case MainWindow::RunMode::Full:
            bot.cycle().StartFullCycle();
            break;
        case MainWindow::RunMode::MetroOnly:
            bot.cycle().StartMetroOnly();
            break;
        case MainWindow::RunMode::JobOnly:
            bot.cycle().StartJobOnly();
            break;
        }
    });
    connect(&window, &MainWindow::stopRequested, this, [&bot, &window, &op] {
        // A run that lasts says in the history that the person stopped it.
        if (window.commandButton(QStringLiteral("Button2"))->isEnabled())
            op.postHistory(StopLine);
        bot.cycle().Stop();
    });
    // The hunting club's victims of this visit that could not be looked up: shown, never
    // saved (the box is no option, so showing it is no edit).
    if (auto *temp = qobject_cast<QPlainTextEdit *>(
            window.notebook()->control(QStringLiteral("OKListNotAttackTemp")))) {
        bot.huntClub().memory().setTempListener(
            [temp](const QStringList &lines) { temp->setPlainText(lines.join(u'\n')); });
    }
    // What the bot is doing now, under the tabs and in the tray's tooltip.
    new StatusLine(bot.status(), window, this);
    window.setPageTextSource([&bot] {
        bot.page().GetHTMLCode();
        return bot.page().PageText();
    });
}

} // namespace quor
