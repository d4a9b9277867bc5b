// quor-headless --practice: the practice game that ships with the program, started by the
// program itself (found beside it in the build tree), played with the demo account in a
// temporary folder of its own; no Quor.ini anywhere, and the server ends with the program
// however the program ends.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

// The processes whose parent is `parent` and whose name is `name`.
QList<qint64> childrenNamed(qint64 parent, const QByteArray &name)
{
    QList<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QByteArray comm
            = line.mid(line.indexOf('(') + 1, line.lastIndexOf(')') - line.indexOf('(') - 1);
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == parent && comm == name)
            found << pid;
    }
    return found;
}

// A process that has ended (gone, or a zombie waiting for its new parent).
bool ended(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

bool endsWithin(qint64 pid, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!ended(pid)) {
        if (waited.elapsed() > ms)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The built quor-headless where it was built, so it finds the practice server beside it
// (../practice/quor-practice); HOME and the XDG folders in a temporary folder.
class PracticeRun {
public:
    PracticeRun()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME" })
            environment.insert(
                QString::fromLatin1(name), m_user.filePath(QString::fromLatin1(name)));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // The practice game and the bot's ceilings ten times faster: the rest after a
        // fight is 6 s.
        environment.insert(QStringLiteral("QUOR_GAME_SPEED"), QStringLiteral("10"));
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(m_user.path());
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
    }
    ~PracticeRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    static QString program() { return QStringLiteral(QUOR_HEADLESS_BINARY); }
    static QString besideProgram()
    {
        return QFileInfo(program()).dir().filePath(QStringLiteral("Quor.ini"));
    }

    void start()
    {
        m_process.start(program(), { QStringLiteral("--practice"), QStringLiteral("start") });
    }

    std::optional<QString> waitForLine(const QString &text, int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                m_lines << line;
                if (line.contains(text))
                    return line;
            }
            if (waited.elapsed() > timeoutMs || m_process.state() == QProcess::NotRunning)
                return std::nullopt;
            m_process.waitForReadyRead(200);
        }
    }

    QString output() const { return m_lines.join(QLatin1Char('\n')); }
    QProcess &process() { return m_process; }
    QString userFolder() const { return m_user.path(); }

private:
    QTemporaryDir m_user;
    QProcess m_process;
    QStringList m_lines;
};

// Any Quor.ini below `dir`.
QStringList settingsFilesBelow(const QString &dir)
{
    QStringList found;
    QDir root(dir);
    const auto entries = root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            found << settingsFilesBelow(entry.filePath());
        else if (entry.fileName() == QLatin1String("Quor.ini"))
            found << entry.filePath();
    }
    return found;
}

} // namespace

// A fight within the first minute, with nothing but "--practice"; SIGTERM ends the
// program with status 0 and the server with it; no Quor.ini was written.
TEST(PracticeE2e, playsAFightAndLeavesNoSettingsFile)
{
    const bool settingsBefore = QFileInfo::exists(PracticeRun::besideProgram());
    PracticeRun run;
    run.start();
    ASSERT_TRUE(run.waitForLine(QStringLiteral("Учебная игра: http://127.0.0.1:"), 20000))
        << run.output().toStdString();
    const QList<qint64> servers = childrenNamed(run.process().processId(), "quor-practice");
    ASSERT_EQ(servers.size(), 1);
    ASSERT_TRUE(run.waitForLine(QStringLiteral("Нападение на:"), 60000))
        << run.output().toStdString();
    ASSERT_TRUE(run.waitForLine(QStringLiteral("Атака завершена"), 30000))
        << run.output().toStdString();
    EXPECT_FALSE(run.output().contains(QStringLiteral("practice "))) << "the password is shown";

    run.process().terminate();
    ASSERT_TRUE(run.process().waitForFinished(30000));
    EXPECT_EQ(run.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.process().exitCode(), 0);
    EXPECT_TRUE(endsWithin(servers.front(), 5000));
    EXPECT_EQ(QFileInfo::exists(PracticeRun::besideProgram()), settingsBefore);
    EXPECT_EQ(settingsFilesBelow(run.userFolder()), QStringList());
}

// The program killed with SIGKILL (no destructor runs): the kernel's parent-death signal
// ends the server within a few seconds.
TEST(PracticeE2e, theServerEndsWhenTheProgramIsKilled)
{
    PracticeRun run;
    run.start();
    ASSERT_TRUE(run.waitForLine(QStringLiteral("Старт бота"), 30000)) << run.output().toStdString();
    const QList<qint64> servers = childrenNamed(run.process().processId(), "quor-practice");
    ASSERT_EQ(servers.size(), 1);
    ::kill(pid_t(run.process().processId()), SIGKILL);
    ASSERT_TRUE(run.process().waitForFinished(10000));
    EXPECT_TRUE(endsWithin(servers.front(), 5000));
}
