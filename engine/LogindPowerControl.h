#pragma once

#include "platform/PowerControl.h"

#include <QDBusConnection>
#include <QObject>

namespace quor {

// Shuts the computer down through the session manager: systemd-logind's
// `org.freedesktop.login1.Manager.PowerOff` on the system bus, interactive, so that the
// desktop may ask the user (no root, no shell command). The call goes out and
// powerOff() returns; a bus that cannot be reached, a refusal or any error reply calls
// the failure with "PowerOff()".
class LogindPowerControl : public PowerControl {
public:
    // The system bus by default; tests give a private bus with a fake logind.
    explicit LogindPowerControl(QDBusConnection bus = QDBusConnection::systemBus());

    void powerOff(Failure onFailure) override;
    // Requests whose answer has not come yet.
    int awaitedAnswers() const { return int(m_watchers.children().size()); }

    static const QString Service; // "org.freedesktop.login1"
    static const QString Path; // "/org/freedesktop/login1"
    static const QString Interface; // "org.freedesktop.login1.Manager"

private:
    QDBusConnection m_bus;
    QObject m_watchers; // parent of the answers still awaited
};

} // namespace quor
