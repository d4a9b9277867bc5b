#pragma once

#include "settings/SettingsStore.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace quor {

// The practice game that ships with the program (quor-practice) as a child process on a
// free loopback port, for one program run: the window's «Учебная игра» and
// `quor-headless --practice`.
//
// The server is started by its installed path only — beside the program in the build
// tree (build/app/quor and build/headless/quor-headless find build/practice/quor-practice)
// or in the package's libexec folder (/usr/bin/quor finds /usr/libexec/quor/quor-practice)
// — with fixed arguments and without a shell; its working folder is a temporary folder
// of its own. It ends with the program: the destructor ends it (SIGTERM, then SIGKILL),
// and should the program die without its destructor (a crash, SIGKILL) the kernel sends
// the server SIGTERM (PR_SET_PDEATHSIG, set in the child before the server's own code
// runs), which the server takes as its stop.
class PracticeGame {
public:
    // The practice game's demo account.
    static QString demoEmail() { return QStringLiteral("player@quor.test"); }
    static QString demoPassword() { return QStringLiteral("practice"); }

    // The installed practice server found by the fixed rule relative to the folder of
    // the running program (`programDir`: QCoreApplication::applicationDirPath()); empty
    // when there is none.
    static QString installedProgram(const QString &programDir);
    static QString installedProgram();

    // `program`: the server to run; empty: installedProgram() (tests give the built one).
    explicit PracticeGame(QString program = {});
    ~PracticeGame();
    PracticeGame(const PracticeGame &) = delete;
    PracticeGame &operator=(const PracticeGame &) = delete;

    // Starts the server and waits (at most 10 s) for its address; the text to show on
    // failure, empty when it runs. The game runs at the speed-up of QUOR_GAME_SPEED
    // (the end-to-end tests'; 1 when unset), so the bot's wait ceilings match it.
    QString start();
    bool running() const;
    qint64 processId() const;
    // "http://127.0.0.1:PORT", once started.
    QString baseUrl() const { return m_base; }
    // The addresses and the demo account, for SettingsStore::setSessionAccount.
    SettingsStore::SessionAccount sessionAccount() const;
    // Ends the server (SIGTERM, at most 3 s, then SIGKILL).
    void stop();

private:
    QString m_program;
    std::unique_ptr<QTemporaryDir> m_folder;
    QProcess m_process;
    QString m_base;
};

} // namespace quor
