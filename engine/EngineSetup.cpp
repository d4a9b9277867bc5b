/*
 * Extends environment variables that the engine and Qt read as they start, keeping what is already
 * set there.
 */
#include "EngineSetup.h"

#include <QByteArray>
#include <QtGlobal>

namespace quor {

void prepareEngine()
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const char *flag : { "--disable-background-timer-throttling",
             "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows" }) {
        // A flag already in the list is not added again, so a second call changes nothing; the
        // separating space is left out for an empty list.
        if (!flags.contains(flag))
            flags += (flags.isEmpty() ? "" : " ") + QByteArray(flag);
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

void prepareEngineOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    prepareEngine();
}

} // namespace quor
