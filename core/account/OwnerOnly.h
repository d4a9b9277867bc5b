#pragma once

#include <QString>
#include <QStringList>

namespace quor {

// An account's files are the owner's only: the settings file holds the e-mail and the
// webhook address (with its token), the folder the password's key, the browser's cookies
// and the history. makeOwnerOnly takes every permission of the group and of others from
// `path` and, for a folder, from everything below it (a folder 0755 becomes 0700, a file
// 0644 becomes 0600); the owner's own bits stay. Symbolic links are neither followed nor
// changed. True when some mode was changed; what cannot be changed (another owner's
// file) is left as it is.
bool makeOwnerOnly(const QString &path);

// Makes the folder `path` with its missing parents, each new one owner-only (0700);
// folders that exist keep their mode. False when it cannot be made.
bool makeOwnerOnlyFolders(const QString &path);

// Makes each of `paths` owner-only (a path inside an earlier one is skipped: it was done
// with it) and returns a history line for each one whose modes were changed:
// «Права доступа к папке … ужесточены: теперь только владелец.»
QStringList makeOwnerOnly(const QStringList &paths);

} // namespace quor
