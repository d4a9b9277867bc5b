/*
 * Strips group and other permissions from existing paths and creates missing folders with
 * owner-only modes. The list form normalises each path and hands it to the single-path form, which
 * tightens the path itself and then walks its contents. Mode changes on existing entries go
 * through one helper that reports whether it really changed something, and those reports decide
 * which history lines appear.
 */
#include "account/OwnerOnly.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace quor {

namespace {

// False when nothing was to change (or it could not be read).
bool tighten(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status { };
    // lstat describes the link itself, while chmod would follow it and change the target, so links
    // must leave here.
    if (::lstat(name.constData(), &status) != 0 || S_ISLNK(status.st_mode))
        return false;
    const mode_t mode = status.st_mode & 07777;
    // The mask also drops the setuid, setgid and sticky bits: 02755 becomes 0700.
    const mode_t ownerOnly = mode & S_IRWXU;
    if (mode == ownerOnly)
        return false;
    return ::chmod(name.constData(), ownerOnly) == 0;
}

bool isInside(const QString &path, const QString &folder)
{
    // The added slash keeps siblings apart: /a/bc is not inside /a/b.
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

bool makeOwnerOnly(const QString &path)
{
    bool changed = tighten(path);
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return changed;
    // The iterator does not descend into linked folders.
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    // tighten stands left of the || so that it still runs for each entry after one has changed.
    while (it.hasNext())
        changed = tighten(it.next()) || changed;
    return changed;
}

bool makeOwnerOnlyFolders(const QString &path)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    // The recursion climbs until a folder exists; at the root the parent equals the folder, which
    // stops it.
    if (parent == folder || !makeOwnerOnlyFolders(parent))
        return false;
    // mkdir also fails when the folder appeared in the meantime, so its existence is tested once
    // more.
    return QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        || QFileInfo(folder).isDir();
}

QStringList makeOwnerOnly(const QStringList &paths)
{
    QStringList lines;
    QStringList done;
    for (const QString &given : paths) {
        if (given.isEmpty())
            continue;
        // Prefix comparison needs one spelling per path: /a/b/ and /a/./b both become /a/b.
        const QString path = QDir::cleanPath(QFileInfo(given).absoluteFilePath());
        const bool inside = std::any_of(
            done.cbegin(), done.cend(), [&path](const QString &d) { return isInside(path, d); });
        done << path;
        if (inside || !QFileInfo::exists(path) || !makeOwnerOnly(path))
            continue;
        lines << (QFileInfo(path).isDir()
                ? QStringLiteral("Права доступа к папке %1 ужесточены: теперь только владелец.")
                : QStringLiteral("Права доступа к файлу %1 ужесточены: теперь только владелец."))
                     .arg(path);
    }
    return lines;
}

} // namespace quor
