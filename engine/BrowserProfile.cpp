/*
 * Builds a named web engine profile that keeps its storage and its cache under one folder, which
 * is prepared before the profile is pointed at it.
 */
#include "BrowserProfile.h"

#include "account/OwnerOnly.h"

#include <QDir>
#include <QStandardPaths>
#include <QWebEngineProfile>

namespace quor {

QString defaultProfilePath(const QString &name)
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/browser/") + name;
}

QWebEngineProfile *makePersistentProfile(
    const QString &name, QObject *parent, const QString &storagePath)
{
    auto *profile = new QWebEngineProfile(name, parent);
    // A given storagePath is used as it stands, without the name appended, so each profile needs a
    // path of its own.
    const QString path = storagePath.isEmpty() ? defaultProfilePath(name) : storagePath;
    // Owner-only: the cookies hold the log-in.
    makeOwnerOnlyFolders(path);
    profile->setPersistentStoragePath(path);
    profile->setCachePath(path + QStringLiteral("/cache"));
    profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    return profile;
}

} // namespace quor
