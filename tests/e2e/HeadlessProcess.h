#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace quor {
class ControlValues;
}

namespace quor::e2e {

// The options a test sets in the runner's Quor.ini.
struct TestSettings {
    QString email = QStringLiteral("player@quor.test");
    QString password = QStringLiteral("practice");
    bool developerMode = true;
    int delayForLoadedUrl = 0;
    int delayForLoadedUrlTo = 0;
    int delayForReconnect = 1;
    int delayForReconnectTo = 2;
    // Any further option, set on the notebook's control values before the save.
    std::function<void(ControlValues &)> more;
};

// quor-headless as a child process in a folder of its own: a copy of the program (it
// reads the Quor.ini beside itself), the settings written there by the settings code
// (password protected with a key in the folder), and HOME / XDG folders inside it, so
// the browser profile and the key are thrown away with it. The destructor kills it.
class HeadlessProcess {
public:
    HeadlessProcess();
    ~HeadlessProcess();
    HeadlessProcess(const HeadlessProcess &) = delete;
    HeadlessProcess &operator=(const HeadlessProcess &) = delete;

    QString folder() const { return m_dir.path(); }
    QString settingsFile() const { return m_dir.filePath(QStringLiteral("Quor.ini")); }
    // Copies the program and writes Quor.ini with the practice server's addresses.
    bool prepare(const QString &gameBase, const TestSettings &settings);
    // Copies the program and writes Quor.ini into an account's folder (for "--dir DIR"),
    // with the password's key in its "keys".
    bool prepareAccount(
        const QString &gameBase, const TestSettings &settings, const QString &accountDir);
    void start(const QStringList &arguments = {});
    // HOME and the XDG folders of `other` instead of this folder's own (set before
    // start()): both programs then have the same default account folder.
    void shareUserFoldersWith(const HeadlessProcess &other) { m_userRoot = other.folder(); }
    // The user's data folder of the program ("<XDG_DATA_HOME>/quor"), the default account
    // folder without "--dir".
    QString defaultAccountDir() const;
    qint64 processId() const { return m_process.processId(); }
    // The practice game's speed-up, which the bot's wait ceilings are shortened by
    // (QUOR_GAME_SPEED); set before start().
    void setGameSpeed(int speed) { m_gameSpeed = speed; }

    // Reads standard output until a line containing `text` arrives, at most `timeoutMs`;
    // the line, or nullopt. Lines read before stay in lines().
    std::optional<QString> waitForLine(const QString &text, int timeoutMs);
    // Milliseconds since start() when the line with `text` arrived; -1 if never.
    qint64 arrivalMs(const QString &text) const;
    const QStringList &lines() const { return m_lines; }
    QString output() const { return m_lines.join(QLatin1Char('\n')); }
    // The last lines of its standard error (the engine's messages).
    QString errorOutput(int lastLines = 20) const;

    void terminate() { m_process.terminate(); }
    bool running() const { return m_process.state() == QProcess::Running; }
    // Kills the engine's renderer processes (the runner's descendants forked by the
    // engine's zygote) with SIGKILL, as a crash would end them; how many there were.
    int killRenderers() const;
    // How many renderer processes the engine runs for it now.
    int renderers() const { return int(rendererPids().size()); }
    // The exit status once the program has ended within `timeoutMs`; nullopt if not (or
    // it crashed). Reads the rest of the output.
    std::optional<int> waitForExit(int timeoutMs);

private:
    QList<qint64> rendererPids() const;
    void readLines();
    bool copyProgram();
    static bool writeSettings(const QString &file, const QString &keyDir, const QString &gameBase,
        const TestSettings &settings);

    QTemporaryDir m_dir;
    QProcess m_process;
    QElapsedTimer m_clock;
    QStringList m_lines;
    int m_gameSpeed = 0;
    QString m_userRoot; // empty: this folder
    QList<qint64> m_arrivals;
    int m_scanned = 0;
};

} // namespace quor::e2e
