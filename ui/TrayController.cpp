/*
 * Swaps the main window for a tray icon when it is minimised and back again on a click, carrying
 * the earlier window state from windowMinimized() to restore().
 */
#include "TrayController.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>

namespace quor {

TrayController::TrayController(QWidget *window, const QString &toolTip, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_icon(new QSystemTrayIcon(this))
    , m_menu(new QMenu(window))
    , m_available(QSystemTrayIcon::isSystemTrayAvailable())
{
    m_icon->setIcon(QApplication::windowIcon());
    m_icon->setToolTip(toolTip);
    QAction *exit = m_menu->addAction(QStringLiteral("Выход"));
    exit->setObjectName(QStringLiteral("N1"));
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    connect(exit, &QAction::triggered, this, [this] {
        m_icon->hide();
        emit exitRequested();
    });
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this,
        [this](QSystemTrayIcon::ActivationReason reason) {
            // Other reasons, such as the right click that opens the menu, must not bring the
            // window back.
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                restore();
        });
}

bool TrayController::windowMinimized(Qt::WindowStates previous)
{
    if (!m_available)
        return false;
    // With the minimised flag removed, restore() cannot bring the window back minimised: maximised
    // plus minimised is kept as maximised.
    m_stateBefore = previous & ~Qt::WindowMinimized;
    m_icon->show();
    m_window->hide();
    return true;
}

void TrayController::restore()
{
    m_icon->hide();
    m_window->setWindowState(m_stateBefore);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace quor
