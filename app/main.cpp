#include "Application.h"
#include "EngineSetup.h"
#include "TermSignal.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Qt 6.4's FFmpeg media backend crashes where no sound server runs; GStreamer plays
    // WAV and MP3 with or without one.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    quor::prepareEngine();
    QApplication app(argc, argv);
    quor::quitOnTermSignal();
    quor::Application quor;
    quor.start();
    return app.exec();
}
