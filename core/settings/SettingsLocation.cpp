#include "SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quor {

QString settingsFilePath(QString executableDir, QString configDir)
{
    if (executableDir.isEmpty())
        executableDir = QCoreApplication::applicationDirPath();
    const QFileInfo folder(executableDir);
    const QString beside = QDir(executableDir).filePath(QStringLiteral("Quor.ini"));
    // A file that is there is the user's settings, also in a folder that cannot be
    // written (a save that cannot write then reports it, as for a read-only file).
    // An installed program (/usr/bin, /usr/local/bin) never writes beside itself, even
    // for root, who may write there.
    const bool installed = QDir::cleanPath(folder.absoluteFilePath()).startsWith(QStringLiteral("/usr/"));
    if (folder.isDir() && ((folder.isWritable() && !installed) || QFileInfo::exists(beside)))
        return beside;
    if (configDir.isEmpty())
        configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(configDir).filePath(QStringLiteral("Quor.ini"));
}

} // namespace quor
