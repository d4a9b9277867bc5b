/*
 * Runs the practice server as a child process and talks to it over loopback HTTP. start() launches
 * the binary, blocks until the first full line of its output is in and takes the port from it.
 * control() builds its requests on that port, so it needs a start() that returned true. One token
 * serves both sides: it goes out on the command line and comes back as a request header.
 */
#include "PracticeProcess.h"

#include <QRegularExpression>

#include <httplib.h>

namespace quor::e2e {

namespace {

const char *const ControlToken = "e2e-control-token";

} // namespace

PracticeProcess::~PracticeProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool PracticeProcess::start(const QString &scenarioFile)
{
    QStringList arguments { QStringLiteral("--port"), QStringLiteral("0"),
        QStringLiteral("--control-token"), QString::fromLatin1(ControlToken) };
    if (!scenarioFile.isEmpty())
        arguments << QStringLiteral("--scenario") << scenarioFile;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(QUOR_PRACTICE_BINARY), arguments);
    if (!m_process.waitForStarted(5000))
        return false;
    // Output can arrive in pieces, so only a complete line ends the loop. The five seconds apply
    // to each wait, not to the whole start.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(5000))
            return false;
    }
    const QString first = QString::fromUtf8(m_process.readLine());
    static const QRegularExpression listening(
        QStringLiteral("^listening on http://127\\.0\\.0\\.1:(\\d+)"));
    const QRegularExpressionMatch match = listening.match(first);
    m_port = match.hasMatch() ? match.captured(1).toInt() : 0;
    return m_port > 0;
}

QString PracticeProcess::control(const QString &pathAndQuery) const
{
    httplib::Client client("127.0.0.1", m_port);
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    const std::string path = "/__control/" + pathAndQuery.toStdString();
    const auto result = client.Get(path, { { "X-Control-Token", ControlToken } });
    if (!result || result->status != 200)
        return {};
    return QString::fromStdString(result->body);
}

} // namespace quor::e2e
