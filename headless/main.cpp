#include "HeadlessRunner.h"
#include "ProbeOptions.h"
#include "SharedMemoryCheck.h"
#include "TermSignal.h"
#include "account/AccountClaim.h"
#include "account/AccountFolder.h"
#include "platform/NoCoreDumps.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    // Before anything holds the password.
    quor::forbidCoreDumps();
    // Nothing is ever shown: without a display the engine renders offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const quor::AccountFolder::Option dir = quor::AccountFolder::takeOption(arguments);
    const quor::ProbeOptions probes = quor::ProbeOptions::take(arguments);
    const bool practice = quor::HeadlessRunner::takePractice(arguments);
    const auto mode = quor::HeadlessRunner::parseMode(arguments);
    const QString practiceError = practice && dir.dir
        ? QStringLiteral("--practice uses a temporary folder of its own: no --dir")
        : QString();
    if (!mode || !dir.error.isEmpty() || !probes.error.isEmpty() || !practiceError.isEmpty()) {
        for (const QString &error : { dir.error, probes.error, practiceError })
            if (!error.isEmpty())
                std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        std::fputs(quor::HeadlessRunner::usage().toLocal8Bit().constData(), stderr);
        return quor::HeadlessRunner::Usage;
    }

    // The engine cannot open a page without shared memory; say so instead of failing on
    // every page.
    if (const QString shm = quor::SharedMemoryCheck::check(); !shm.isEmpty()) {
        std::fprintf(stderr, "%s\n", shm.toLocal8Bit().constData());
        return quor::HeadlessRunner::Failure;
    }

    // The window's name, so both share the default account folder (the browser profile
    // and the password's key); it is set before the folder is known.
    QCoreApplication::setApplicationName(QStringLiteral("quor"));
    // The account's folder ("--dir", or the default one) is locked before anything of it
    // is read or opened.
    // The practice game's account lives in a temporary folder of its own: its settings
    // (defaults, never written), browser profile, key and history go with it.
    std::unique_ptr<QTemporaryDir> practiceFolder;
    if (practice) {
        practiceFolder = std::make_unique<QTemporaryDir>(
            QDir::tempPath() + QStringLiteral("/quor-practice-account-XXXXXX"));
        if (!practiceFolder->isValid()) {
            std::fprintf(stderr, "%s\n", practiceFolder->errorString().toLocal8Bit().constData());
            return quor::HeadlessRunner::Failure;
        }
    }
    const quor::AccountClaim claim = quor::claimAccount(
        practiceFolder ? std::optional<QString>(practiceFolder->path()) : dir.dir);
    if (!claim.ok()) {
        std::fprintf(stderr, "%s\n", claim.error.toLocal8Bit().constData());
        return quor::HeadlessRunner::Failure;
    }
    quor::BotRuntime::Setup setup;
    setup.accountDir = claim.accountDir;
    setup.settingsFile = claim.settingsFile;
    setup.secretKeyDir = claim.secretKeyDir;
    setup.browserStorage = claim.browserStorage;
    setup.logsDir = claim.logsDir;

    // The web engine shares OpenGL contexts; it must be said before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    quor::HeadlessRunner runner(*mode, std::move(setup));
    runner.setPractice(practice);
    runner.setProbeOptions(probes);
    if (!runner.openProbes())
        return quor::HeadlessRunner::Failure;
    // Settings that cannot be used need a person as well: with --park the program stays.
    const bool prepared = runner.prepare();
    if (!prepared && !runner.parks())
        return quor::HeadlessRunner::Failure;
    quor::onTermSignal([&runner] { runner.requestStop(); });
    if (prepared)
        runner.start();
    else // from the event loop, so a signal during the browsers' stop still ends it
        QTimer::singleShot(0, [&runner] { runner.park(); });
    app.exec();
    return runner.status();
}
