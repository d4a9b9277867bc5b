#include "AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace quor {

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *reason)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isDir() && !target.isWritable()) {
        *reason = QStringLiteral("Access is denied");
        return false;
    }
    if (!QDir().mkpath(target.absolutePath())) {
        *reason = QStringLiteral("The folder \"%1\" cannot be created").arg(target.absolutePath());
        return false;
    }
    // Unbuffered, so that a short write (a full disk) is seen here: the platform's
    // buffered flush would report a truncated temporary file as written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *reason = file.errorString();
        return false;
    }
    // Owner-only, whatever the old file's mode was: the file holds the e-mail and the
    // webhook's token. The temporary file gets it before any byte is written.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 n = file.write(data.constData() + done, data.size() - done);
        if (n <= 0) {
            *reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                           : QStringLiteral("Write error");
            file.cancelWriting();
            return false;
        }
        done += n;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace quor
