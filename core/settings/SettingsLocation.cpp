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
    if (folder.isDir() && (folder.isWritable() || QFileInfo::exists(beside)))
        return beside;
    if (configDir.isEmpty())
        configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(configDir).filePath(QStringLiteral("Quor.ini"));
}

} // namespace quor
