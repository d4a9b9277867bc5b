#pragma once

#include <QString>

namespace quor {

// Where the settings file "Quor.ini" lives: in the folder of the program's executable,
// or, when that folder cannot be written and holds no "Quor.ini" (an installed program),
// in the user's configuration directory. A folder under /usr counts as one that cannot
// be written (the package's /usr/bin, even for root). Empty arguments mean the real folders
// (QCoreApplication::applicationDirPath(), QStandardPaths::AppConfigLocation).
QString settingsFilePath(QString executableDir = {}, QString configDir = {});

} // namespace quor
