/*
 * Sends logind's PowerOff call over D-Bus without blocking and reports only failure: a successful
 * reply runs no callback. Each pending reply is held by a watcher object that lives until its
 * answer has been handled.
 */
#include "LogindPowerControl.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace quor {

namespace {

const QString Call = QStringLiteral("PowerOff()");
// The desktop may ask the user first: wait for the answer as long as a person may take.
constexpr int AnswerTimeoutMs = 10 * 60 * 1000;

} // namespace

const QString LogindPowerControl::Service = QStringLiteral("org.freedesktop.login1");
const QString LogindPowerControl::Path = QStringLiteral("/org/freedesktop/login1");
const QString LogindPowerControl::Interface = QStringLiteral("org.freedesktop.login1.Manager");

LogindPowerControl::LogindPowerControl(QDBusConnection bus)
    : m_bus(std::move(bus))
{ }

void LogindPowerControl::powerOff(Failure onFailure)
{
    // Without a bus the failure runs at once, before powerOff() returns; otherwise it comes later,
    // from the event loop.
    if (!m_bus.isConnected()) {
        onFailure(Call);
        return;
    }
    QDBusMessage message
        = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("PowerOff"));
    message << true; // interactive
    message.setInteractiveAuthorizationAllowed(true);
    auto *watcher
        = new QDBusPendingCallWatcher(m_bus.asyncCall(message, AnswerTimeoutMs), &m_watchers);
    // The watcher stays a child of m_watchers until deleteLater() takes effect, which is what
    // awaitedAnswers() counts.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &m_watchers,
        [watcher, onFailure = std::move(onFailure)] {
            if (watcher->isError())
                onFailure(Call);
            watcher->deleteLater();
        });
}

} // namespace quor
