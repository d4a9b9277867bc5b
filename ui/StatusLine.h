#pragma once

#include <QObject>
#include <QTimer>

namespace quor {

class BotStatus;
class MainWindow;

// Keeps the window's status line (and with it the tray's tooltip) on what the bot is
// doing: at once when the activity changes, and once a second for the countdowns and
// the age of the last page.
class StatusLine : public QObject {
    Q_OBJECT
public:
    StatusLine(const BotStatus &status, MainWindow &window, QObject *parent = nullptr);

    // Shows the line now.
    void refresh();

private:
    const BotStatus &m_status;
    MainWindow &m_window;
    QTimer m_timer;
};

} // namespace quor
