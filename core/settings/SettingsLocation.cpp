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
    if (folder.isDir() && folder.isWritable())
        return QDir(executableDir).filePath(QStringLiteral("Quor.ini"));
    if (configDir.isEmpty())
        configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(configDir).filePath(QStringLiteral("Quor.ini"));
}

} // namespace quor
