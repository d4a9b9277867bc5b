/*
 * Runs the headless program as a child process inside a temporary folder and turns its output into
 * something tests can wait on. A prepare call copies the program and writes its settings and key,
 * start() launches it with its user folders redirected, and the waiting calls then pull standard
 * output into m_lines, with the arrival times in m_arrivals. Output is read only during those
 * waits, so arrivalMs() and output() know nothing newer than the last one. Renderer processes are
 * found separately, by walking the process tree in /proc.
 */
#include "HeadlessProcess.h"

#include "platform/SecretBoxSodium.h"
#include "settings/ControlValues.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <csignal>
#include <map>

namespace quor::e2e {

namespace {

// The parent of every process now, from /proc/PID/stat ("pid (name) state ppid ...").
std::multimap<qint64, qint64> childrenByParent()
{
    std::multimap<qint64, qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process can end between the listing and this open; it is then left out.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The name may itself hold spaces and parentheses, so the split starts after the last one.
        // "812 (a) b) S 640 1" leaves "S 640 1", and field 1 is the parent, 640.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.emplace(fields[1].toLongLong(), pid);
    }
    return children;
}

// Empty for a process that has gone, so isRenderer() finds no match in it.
QByteArray commandLine(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The engine forks its renderers from its zygote, so they keep the zygote's command line;
// one started without the zygote says what it is.
bool isRenderer(qint64 pid, qint64 parent)
{
    return commandLine(parent).contains("--type=zygote")
        || commandLine(pid).contains("--type=renderer");
}

} // namespace

HeadlessProcess::HeadlessProcess()
{
    // The engine's chatter goes to a file in the folder; errorOutput() shows its end.
    m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("stderr.log")));
}

QString HeadlessProcess::errorOutput(int lastLines) const
{
    QFile file(m_dir.filePath(QStringLiteral("stderr.log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // A final newline yields an empty last piece that counts as a line. With 50 pieces and
    // lastLines 20 the result starts at piece 30; with fewer than 20 the lower bound of 0 keeps
    // them all.
    return lines.mid(std::max<qsizetype>(0, lines.size() - lastLines)).join(QLatin1Char('\n'));
}

// Waits after the kill because m_dir is removed once this body ends, and the program should no
// longer be writing there.
HeadlessProcess::~HeadlessProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

// QFile::copy does not overwrite, so a second prepare call on the same object returns false.
bool HeadlessProcess::copyProgram()
{
    return m_dir.isValid()
        && QFile::copy(
            QStringLiteral(QUOR_HEADLESS_BINARY), m_dir.filePath(QStringLiteral("quor-headless")));
}

bool HeadlessProcess::prepare(const QString &gameBase, const TestSettings &options)
{
    // The key where the runner looks for it: "<XDG_DATA_HOME>/quor".
    return copyProgram()
        && writeSettings(
            settingsFile(), m_dir.filePath(QStringLiteral("data/quor")), gameBase, options);
}

// Only the settings and the key go to accountDir; the program itself stays in this object's folder
// and needs the matching argument at start().
bool HeadlessProcess::prepareAccount(
    const QString &gameBase, const TestSettings &options, const QString &accountDir)
{
    return copyProgram() && QDir().mkpath(accountDir)
        && writeSettings(QDir(accountDir).filePath(QStringLiteral("Quor.ini")),
            QDir(accountDir).filePath(QStringLiteral("keys")), gameBase, options);
}

bool HeadlessProcess::writeSettings(const QString &settingsFile, const QString &keyDir,
    const QString &gameBase, const TestSettings &options)
{
    // The addresses by hand (the "[Server]" section), everything else by the settings
    // code, as the window would save it.
    {
        // The inner block closes the file, so its text is on disk before the store loads it.
        QFile file(settingsFile);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const QString server = QStringLiteral("[Server]\r\nGame=%1\r\nMaker=%1/maker\r\n"
                                              "Partner=%1/partner\r\n")
                                   .arg(gameBase);
        file.write(server.toLatin1());
    }
    ControlValues controls;
    SecretBoxSodium secrets(keyDir);
    SettingsStore store(controls, secrets, settingsFile);
    // Loading comes before the changes below, since a later load could replace them.
    if (!store.load().ok())
        return false;
    controls.setText(QStringLiteral("EmailEdit"), options.email);
    controls.setText(QStringLiteral("PasswordEdit"), options.password);
    if (options.developerMode)
        controls.setLines(QStringLiteral("WhiteListNicks"), { QStringLiteral("DeveloperMode") });
    const auto number = [&controls](const char *control, int value) {
        controls.setText(QString::fromLatin1(control), QString::number(value));
    };
    number("DelayForLoadedUrlEdit", options.delayForLoadedUrl);
    number("DelayForLoadedUrlTOEdit", options.delayForLoadedUrlTo);
    number("DelayForReconnectEdit", options.delayForReconnect);
    number("DelayForReconnectToEdit", options.delayForReconnectTo);
    // Runs last, so a test can override any value set above. An empty std::function must be
    // skipped, as calling it throws.
    if (options.more)
        options.more(controls);
    return store.save().ok();
}

void HeadlessProcess::start(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QDir user(m_userRoot.isEmpty() ? m_dir.path() : m_userRoot);
    const QString home = user.filePath(QStringLiteral("home"));
    // Taken from the other process when folders are shared, so both programs see the same HOME and
    // XDG folders; the working directory and the program copy stay separate.
    QDir().mkpath(home);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), user.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), user.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), user.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    // A fixed time format, so the lines' form does not depend on the machine.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // At 0 the variable is left as the test's own environment has it.
    if (m_gameSpeed > 0)
        environment.insert(QStringLiteral("QUOR_GAME_SPEED"), QString::number(m_gameSpeed));
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(m_dir.path());
    m_clock.start();
    m_process.start(m_dir.filePath(QStringLiteral("quor-headless")), arguments);
    m_process.waitForStarted(10000);
}

// Must agree with the XDG_DATA_HOME that start() sets. It is also where prepare() puts the key,
// unless the user folders are shared.
QString HeadlessProcess::defaultAccountDir() const
{
    return QDir(m_userRoot.isEmpty() ? m_dir.path() : m_userRoot)
        .filePath(QStringLiteral("data/quor"));
}

// Takes whole lines only; an unfinished one stays buffered until its newline comes. Both lists
// grow together, so index i means the same line in each. The time recorded is when the line was
// read, so one printed while no wait was running gets the time of the next wait.
void HeadlessProcess::readLines()
{
    while (m_process.canReadLine()) {
        QString line = QString::fromUtf8(m_process.readLine());
        line.chop(line.endsWith(QLatin1Char('\n')) ? 1 : 0);
        m_lines << line;
        m_arrivals << m_clock.elapsed();
    }
}

std::optional<QString> HeadlessProcess::waitForLine(const QString &text, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        readLines();
        // m_scanned moves past the match, and past everything on a miss. After lines A, B, a wait
        // for B leaves it at 2 and a later wait for A fails, so tests must wait in output order.
        for (; m_scanned < m_lines.size(); ++m_scanned) {
            if (m_lines[m_scanned].contains(text))
                return m_lines[m_scanned++];
        }
        // Checked after the scan, so lines already received still count at timeout 0 or after the
        // program has ended.
        const qint64 left = timeoutMs - waited.elapsed();
        if (left <= 0 || m_process.state() == QProcess::NotRunning)
            return std::nullopt;
        // With 1200 ms left and no output the waits are about 500, 500 and 200 ms.
        m_process.waitForReadyRead(static_cast<int>(std::min<qint64>(left, 500)));
    }
}

QList<qint64> HeadlessProcess::rendererPids() const
{
    if (m_process.processId() <= 0)
        return {}; // not running: no process of ours to look under
    const std::multimap<qint64, qint64> children = childrenByParent();
    QList<qint64> descendants { m_process.processId() };
    QList<qint64> renderers;
    // Breadth-first walk over a list that grows as it goes, hence the index: appending may move
    // the elements. From runner 100 with zygote 110 and its child 120, the list becomes 100, 110,
    // 120, and 120 counts as a renderer through its parent's command line.
    for (qsizetype i = 0; i < descendants.size(); ++i) {
        const auto [first, last] = children.equal_range(descendants[i]);
        for (auto it = first; it != last; ++it) {
            descendants << it->second;
            if (isRenderer(it->second, it->first))
                renderers << it->second;
        }
    }
    return renderers;
}

int HeadlessProcess::killRenderers() const
{
    int killed = 0;
    for (const qint64 pid : rendererPids()) {
        // A renderer that ended since the snapshot makes the call fail and is not counted.
        if (::kill(pid_t(pid), SIGKILL) == 0)
            ++killed;
    }
    return killed;
}

// Searches from the first line, regardless of m_scanned, and gives the earliest match. It reads
// nothing itself, so -1 means not among the lines read so far.
qint64 HeadlessProcess::arrivalMs(const QString &text) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].contains(text))
            return m_arrivals[i];
    }
    return -1;
}

std::optional<int> HeadlessProcess::waitForExit(int timeoutMs)
{
    // The state is tested first because waitForFinished() returns false for a process that has
    // already ended.
    const bool ended
        = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
    // Read even on a timeout, so that a failure message built from output() shows the latest
    // lines.
    readLines();
    // After a crash the exit code has no meaning, so that case gives no value either.
    if (!ended || m_process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return m_process.exitCode();
}

} // namespace quor::e2e
