/*
 * Passes the bot's status line for the current time to the window, on a one-second timer and at
 * each change of activity.
 */
#include "StatusLine.h"

#include "MainWindow.h"
#include "run/BotStatus.h"

#include <QDateTime>

namespace quor {

StatusLine::StatusLine(const BotStatus &status, MainWindow &window, QObject *parent)
    : QObject(parent)
    , m_status(status)
    , m_window(window)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &StatusLine::refresh);
    connect(&m_status, &BotStatus::activityChanged, this, &StatusLine::refresh);
    m_timer.start();
    // The timer first fires after a second, so the line is filled now.
    refresh();
}

void StatusLine::refresh()
{
    m_window.setStatusLine(m_status.line(QDateTime::currentDateTime()));
}

} // namespace quor
