#pragma once

#include <QByteArray>
#include <QString>

namespace quor {

// Replaces the file at `path` with `data` atomically: the bytes go to a temporary file
// in the same folder, which then replaces the old file in one rename. A crash, a full disk
// or any error leaves the old file as it was. A missing folder is created. A file that
// exists but is not writable (read-only) is refused. On failure returns false with the
// system's reason in *reason.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *reason);

} // namespace quor
