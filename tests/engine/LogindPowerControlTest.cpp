// The shutdown request on a private message bus with a fake session manager in the
// test: the real D-Bus call, its answer and its failures.
#include "LogindPowerControl.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>

namespace quor::test {
namespace {

// The part of systemd-logind's manager that the shutdown uses.
class FakeLogind : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    QList<bool> calls; // the interactive flag of every call
    // When set, PowerOff answers with an error reply. The call is still recorded, so a test can
    // tell a refused request from one that did not arrive.
    bool refuse = false;

public slots:
    // Runs when QtDBus delivers a call from the bus. sendErrorReply comes from QDBusContext and
    // works only inside such a delivery; it replaces the empty reply that a void slot gives by
    // itself.
    void PowerOff(bool interactive)
    {
        calls.append(interactive);
        if (refuse)
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Not allowed."));
    }
};

// A message bus of the test's own.
class PrivateBus {
public:
    // Leaves address empty if the daemon is not found or does not start. SetUp turns that into a
    // failure with a hint, since the ASSERT macros cannot be used in a constructor.
    PrivateBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        // With --nofork the daemon stays the child process, so the kill in the destructor reaches
        // it. Its address comes on standard output, which QProcess reads.
        m_daemon.start(daemon,
            { QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1") });
        if (!m_daemon.waitForStarted(10000))
            return;
        QDeadlineTimer deadline(10000);
        // Output can arrive in pieces, so the loop waits for a whole line; the deadline bounds all
        // the waits together, not each one.
        while (!m_daemon.canReadLine() && !deadline.hasExpired())
            m_daemon.waitForReadyRead(int(deadline.remainingTime()));
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    // Qt keeps connections by name for the whole process, and connectToBus returns the existing
    // one for a known name. Without the two disconnects the next test would get a connection to
    // this dead daemon.
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("quor-test-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("quor-test-logind"));
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    QDBusConnection connect(const QString &name) const
    {
        return QDBusConnection::connectToBus(address, name);
    }

    QString address;

private:
    QProcess m_daemon;
};

class LogindPowerControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start (scripts/setup installs it)";
        client.emplace(bus.connect(QStringLiteral("quor-test-client")));
        ASSERT_TRUE(client->isConnected());
    }
    void serveLogind()
    {
        QDBusConnection service = bus.connect(QStringLiteral("quor-test-logind"));
        ASSERT_TRUE(service.isConnected());
        // The object is registered before the service name is taken, so a caller that finds the
        // name also finds PowerOff.
        ASSERT_TRUE(service.registerObject(
            LogindPowerControl::Path, &logind, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService(LogindPowerControl::Service));
    }
    // Pumps events until the answer came (or the bound ran out).
    void waitFor(const std::function<bool()> &done)
    {
        QDeadlineTimer deadline(10000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    // Declared first, hence destroyed last: the daemon outlives the client handle and the exported
    // object.
    PrivateBus bus;
    std::optional<QDBusConnection> client;
    FakeLogind logind;
};

TEST_F(LogindPowerControlTest, AsksTheSessionManagerInteractively)
{
    serveLogind();
    LogindPowerControl power(*client);
    QStringList failures;
    power.powerOff([&](const QString &call) { failures.append(call); });
    // Waits for the answer, not for the recorded call: the fake records the call before its reply
    // is back at the client.
    waitFor([&] { return power.awaitedAnswers() == 0; });
    EXPECT_EQ(logind.calls, QList<bool> { true });
    EXPECT_EQ(power.awaitedAnswers(), 0);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(LogindPowerControlTest, ARefusalIsAFailureOfTheCall)
{
    serveLogind();
    logind.refuse = true;
    LogindPowerControl power(*client);
    QStringList failures;
    power.powerOff([&](const QString &call) { failures.append(call); });
    waitFor([&] { return !failures.isEmpty(); });
    EXPECT_EQ(logind.calls, QList<bool> { true });
    EXPECT_EQ(failures, QStringList { QStringLiteral("PowerOff()") });
}

TEST_F(LogindPowerControlTest, ABusWithoutTheSessionManagerIsAFailureOfTheCall)
{
    // No serveLogind here: nobody on the private bus owns the service name, so the error reply
    // comes from the bus itself.
    LogindPowerControl power(*client);
    QStringList failures;
    power.powerOff([&](const QString &call) { failures.append(call); });
    waitFor([&] { return !failures.isEmpty(); });
    EXPECT_EQ(failures, QStringList { QStringLiteral("PowerOff()") });
}

// No waitFor before the check: without a connection the callback has to run inside powerOff
// itself.
TEST_F(LogindPowerControlTest, ABusThatIsNotThereFailsAtOnce)
{
    LogindPowerControl power(QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/quor-bus"), QStringLiteral("quor-test-none")));
    QStringList failures;
    power.powerOff([&](const QString &call) { failures.append(call); });
    EXPECT_EQ(failures, QStringList { QStringLiteral("PowerOff()") });
    QDBusConnection::disconnectFromBus(QStringLiteral("quor-test-none"));
}

} // namespace
} // namespace quor::test

#include "LogindPowerControlTest.moc"
