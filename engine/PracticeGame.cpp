#include "PracticeGame.h"

#include "context/Waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace quor {

namespace {

// Where the practice server lies relative to the program's folder: the build tree's
// "practice" folder beside "app" and "headless", then the package's libexec folder
// beside "bin".
constexpr const char *Places[] = { "../practice/quor-practice", "../libexec/quor/quor-practice" };

} // namespace

QString PracticeGame::installedProgram(const QString &programDir)
{
    for (const char *place : Places) {
        const QFileInfo file(QDir(programDir).filePath(QString::fromLatin1(place)));
        if (file.isFile() && file.isExecutable())
            return file.canonicalFilePath();
    }
    return {};
}

QString PracticeGame::installedProgram()
{
    return installedProgram(QCoreApplication::applicationDirPath());
}

PracticeGame::PracticeGame(QString program)
    : m_program(program.isEmpty() ? installedProgram() : std::move(program))
{ }

PracticeGame::~PracticeGame()
{
    stop();
}

QString PracticeGame::start()
{
    if (running())
        return {};
    if (m_program.isEmpty())
        return QStringLiteral("Учебная игра не найдена: программа quor-practice не установлена "
                              "рядом с Quor.");
    m_folder = std::make_unique<QTemporaryDir>(
        QDir::tempPath() + QStringLiteral("/quor-practice-XXXXXX"));
    if (!m_folder->isValid())
        return QStringLiteral("Учебная игра не запущена: не удалось создать временную папку. ")
            + m_folder->errorString();

    QStringList arguments { QStringLiteral("--port"), QStringLiteral("0"),
        QStringLiteral("--demo") };
    if (const double speed = Waits::gameSpeed(); speed > 1)
        arguments << QStringLiteral("--speed") << QString::number(speed);
    const pid_t parent = ::getpid();
    // In the child, before the server's code: SIGTERM when this program ends, however it
    // ends; and at once should it have ended already (before the request was made).
    // A session of its own too: a Ctrl-C on the terminal reaches this program only, whose
    // stop then ends the server, so the bot never sees the game vanish under it.
    m_process.setChildProcessModifier([parent] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
    });
    m_process.setWorkingDirectory(m_folder->path());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.start(m_program, arguments, QIODevice::ReadOnly);
    if (!m_process.waitForStarted(10000))
        return QStringLiteral("Учебная игра не запущена: ") + m_process.errorString();

    // The first line says where it listens.
    static const QRegularExpression listening(
        QStringLiteral("^listening on (http://127\\.0\\.0\\.1:[0-9]+)\\s*$"));
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        if (!m_process.canReadLine()) {
            m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
            continue;
        }
        const QString line = QString::fromUtf8(m_process.readLine());
        if (const QRegularExpressionMatch match = listening.match(line); match.hasMatch()) {
            m_base = match.captured(1);
            return {};
        }
        break; // any other first line: not the practice server
    }
    stop();
    return QStringLiteral("Учебная игра не запустилась (сервер не сообщил свой адрес).");
}

bool PracticeGame::running() const
{
    return m_process.state() != QProcess::NotRunning;
}

qint64 PracticeGame::processId() const
{
    return m_process.processId();
}

SettingsStore::SessionAccount PracticeGame::sessionAccount() const
{
    return { ServerAddresses {
                 m_base, m_base + QStringLiteral("/maker"), m_base + QStringLiteral("/partner") },
        demoEmail(), demoPassword() };
}

void PracticeGame::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    m_base.clear();
}

} // namespace quor
