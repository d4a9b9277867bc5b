/*
 * Derives an account's paths from one folder, creates that folder on demand, and takes the folder
 * option out of the program's arguments.
 */
#include "account/AccountFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quor {

// A relative path is resolved against the current directory once, here, so a later change of
// directory does not move the account. In /home/u, "a/../b/" becomes /home/u/b.
AccountFolder::AccountFolder(const QString &dir)
    : m_dir(QDir::cleanPath(QFileInfo(dir).absoluteFilePath()))
{ }

QString AccountFolder::defaultDir()
{
    // Empty when Qt cannot determine the location; claimAccount() tests for that.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString AccountFolder::settingsFile() const
{
    return m_dir + QStringLiteral("/Quor.ini");
}

QString AccountFolder::keyDir() const
{
    return m_dir + QStringLiteral("/keys");
}

QString AccountFolder::browserStorage() const
{
    return m_dir + QStringLiteral("/browser");
}

QString AccountFolder::logsDir() const
{
    return m_dir + QStringLiteral("/logs");
}

QString AccountFolder::lockFile() const
{
    return m_dir + QStringLiteral("/quor.lock");
}

bool AccountFolder::make(QString *error) const
{
    const QFileInfo info(m_dir);
    if (info.exists() && !info.isDir()) {
        *error = QStringLiteral("%1 — не папка.").arg(m_dir);
        return false;
    }
    // A folder that already exists keeps its permissions; owner-only applies just to one made
    // below.
    if (info.isDir())
        return true;
    // The parents as usual (they may be the user's own folders), the account's owner-only.
    if (!QDir().mkpath(info.absolutePath())
        || !QDir().mkdir(m_dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        *error = QStringLiteral("Не удалось создать папку %1.").arg(m_dir);
        return false;
    }
    return true;
}

AccountFolder::Option AccountFolder::takeOption(QStringList &arguments)
{
    Option option;
    const QString name = QStringLiteral("--dir");
    // The index moves only past foreign arguments, since a removal shifts the next one into place.
    for (qsizetype i = 0; i < arguments.size();) {
        const QString &argument = arguments.at(i);
        std::optional<QString> value;
        if (argument == name) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                option.error = QStringLiteral("--dir: не указана папка");
                // Removes the option and its empty value, or the option alone when it is the last
                // argument.
                arguments.remove(i, qMin<qsizetype>(2, arguments.size() - i));
                continue;
            }
            value = arguments.at(i + 1);
            arguments.remove(i, 2);
        } else if (argument.startsWith(name + QLatin1Char('='))) {
            // argument refers into the list, so the value is copied out before remove().
            value = argument.mid(name.size() + 1);
            arguments.remove(i);
            if (value->isEmpty()) {
                option.error = QStringLiteral("--dir: не указана папка");
                continue;
            }
        } else {
            ++i;
            continue;
        }
        // A repeated option still replaces the folder, so callers must check error before using
        // dir.
        if (option.dir)
            option.error = QStringLiteral("--dir указан дважды");
        option.dir = value;
    }
    return option;
}

} // namespace quor
