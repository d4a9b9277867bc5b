#include "Application.h"
#include "EngineSetup.h"
#include "QtTranslations.h"
#include "TermSignal.h"
#include "account/AccountFolder.h"
#include "account/AccountLock.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>

#include <memory>

int main(int argc, char *argv[])
{
    // Qt 6.4's FFmpeg media backend crashes where no sound server runs; GStreamer plays
    // WAV and MP3 with or without one.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    quor::prepareEngine();
    QApplication app(argc, argv);
    quor::installRussianQtTranslations(); // before the first box

    QStringList arguments = QCoreApplication::arguments().mid(1);
    const quor::AccountFolder::Option dir = quor::AccountFolder::takeOption(arguments);
    quor::Application::Setup setup;
    std::unique_ptr<quor::AccountLock> lock;
    // Other arguments are the toolkit's and the web engine's own.
    QString error = dir.error;
    if (error.isEmpty() && dir.dir) {
        // An account's folder is locked before anything of it is read or opened.
        const quor::AccountFolder account(*dir.dir);
        lock = std::make_unique<quor::AccountLock>(account.lockFile());
        if (account.make(&error) && lock->tryLock(&error)) {
            setup.settingsFile = account.settingsFile();
            setup.secretKeyDir = account.keyDir();
            setup.browserStorage = account.browserStorage();
            setup.logsDir = account.logsDir();
        }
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
