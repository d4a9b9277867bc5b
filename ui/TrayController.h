#pragma once

#include <QObject>
#include <QSystemTrayIcon>

class QMenu;
class QWidget;

namespace quor {

// Minimising hides the main window into the notification area; a left click on the icon
// brings it back in the state it had; the icon's one-item menu ends the program. The
// icon exists only while the window is hidden. Where the desktop has no notification
// area, minimising minimises normally: a hidden window without an icon would be lost.
class TrayController : public QObject {
    Q_OBJECT
public:
    TrayController(QWidget *window, const QString &toolTip, QObject *parent = nullptr);

    // Tests force the answer of QSystemTrayIcon::isSystemTrayAvailable().
    void setTrayAvailable(bool available) { m_available = available; }
    bool trayAvailable() const { return m_available; }

    // Called when the window has just been minimised; previous is the state before.
    // Returns whether the window went to the tray.
    bool windowMinimized(Qt::WindowStates previous);
    // The icon's left click (or double click).
    void restore();

    QSystemTrayIcon *icon() const { return m_icon; }
    QMenu *menu() const { return m_menu; }

signals:
    void exitRequested();

private:
    QWidget *m_window;
    QSystemTrayIcon *m_icon;
    QMenu *m_menu;
    bool m_available;
    Qt::WindowStates m_stateBefore;
};

} // namespace quor
