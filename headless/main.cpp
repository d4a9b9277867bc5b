#include "HeadlessRunner.h"
#include "TermSignal.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Nothing is ever shown: without a display the engine renders offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto mode = quor::HeadlessRunner::parseMode(arguments);
    if (!mode) {
        std::fputs(quor::HeadlessRunner::usage().toLocal8Bit().constData(), stderr);
        return quor::HeadlessRunner::Usage;
    }

    // The web engine shares OpenGL contexts; it must be said before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The window's name, so both share the browser profile and the password's key.
    QCoreApplication::setApplicationName(QStringLiteral("quor"));

    quor::HeadlessRunner runner(*mode);
    if (!runner.prepare())
        return quor::HeadlessRunner::Failure;
    quor::onTermSignal([&runner] { runner.requestStop(); });
    runner.start();
    app.exec();
    return runner.status();
}
