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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    if (file.write(data) != data.size()) {
        *reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace quor
