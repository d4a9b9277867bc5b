#include "Application.h"
#include "EngineSetup.h"
#include "QtTranslations.h"
#include "TermSignal.h"
#include "account/AccountClaim.h"
#include "account/AccountFolder.h"
#include "platform/NoCoreDumps.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    // Before anything holds the password.
    quor::forbidCoreDumps();
    // Qt 6.4's FFmpeg media backend crashes where no sound server runs; GStreamer plays
    // WAV and MP3 with or without one.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    quor::prepareEngine();
    // The name the default account folder is made of, whatever the program file is called.
    QCoreApplication::setApplicationName(QStringLiteral("quor"));
    QApplication app(argc, argv);
    quor::installRussianQtTranslations(); // before the first box

    QStringList arguments = QCoreApplication::arguments().mid(1);
    const quor::AccountFolder::Option dir = quor::AccountFolder::takeOption(arguments);
    quor::Application::Setup setup;
    // "--practice": the practice game at once (scripts/run without addresses of one's own).
    setup.practice = arguments.removeAll(QStringLiteral("--practice")) > 0;
    quor::AccountClaim claim;
    // Other arguments are the toolkit's and the web engine's own.
    QString error = dir.error;
    if (error.isEmpty()) {
        // The account's folder ("--dir", or the default one) is locked before anything
        // of it is read or opened.
        claim = quor::claimAccount(dir.dir);
        error = claim.error;
        setup.accountDir = claim.accountDir;
        setup.settingsFile = claim.settingsFile;
        setup.secretKeyDir = claim.secretKeyDir;
        setup.browserStorage = claim.browserStorage;
        setup.logsDir = claim.logsDir;
    }
    if (!error.isEmpty()) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quor"), error, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen"))
            box.exec();
        qCritical().noquote() << error;
        return 1;
    }

    quor::quitOnTermSignal();
    quor::Application quor(std::move(setup));
    quor.start();
    return app.exec();
}
