#pragma once

#include <QProcess>
#include <QString>

namespace quor::e2e {

// quor-practice as a child process on a free loopback port, with a known control token.
// The destructor kills it.
class PracticeProcess {
public:
    PracticeProcess() = default;
    ~PracticeProcess();
    PracticeProcess(const PracticeProcess &) = delete;
    PracticeProcess &operator=(const PracticeProcess &) = delete;

    // Starts the server (with a scenario file when given) and reads its port from the
    // first line; false when it did not start within a few seconds.
    bool start(const QString &scenarioFile = {});
    int port() const { return m_port; }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    // A control path ("fault?kind=chat&count=1"); the answer's body, empty on failure.
    QString control(const QString &pathAndQuery) const;
    // The game's requests seen so far (the control path "log").
    QString requestLog() const { return control(QStringLiteral("log")); }

private:
    QProcess m_process;
    int m_port = 0;
};

} // namespace quor::e2e
