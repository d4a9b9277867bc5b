/*
 * Checks that a folder has room for shared memory and can be written to. check() reads the file
 * system's figures, creates and removes a real file, then compares the free space. The first step
 * that fails decides the message, and each message ends with the same advice.
 */
#include "SharedMemoryCheck.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace quor {

namespace {

// Rounds down: 1.9 MB free is printed as 1.
QString megabytes(quint64 bytes) { return QString::number(bytes / (1024 * 1024)); }

QString advice()
{
    return QStringLiteral(" Встроенному браузеру нужна общая память: дайте программе /dev/shm "
                          "побольше (podman и docker: --shm-size=256m; Kubernetes: "
                          "emptyDir с medium: Memory в /dev/shm).");
}

} // namespace

QString SharedMemoryCheck::check(const QString &dir, quint64 minimumFree)
{
    const QByteArray path = QFile::encodeName(dir);
    struct statvfs fs {};
    if (::statvfs(path.constData(), &fs) != 0)
        return QStringLiteral("Нет папки общей памяти %1 (%2).").arg(dir, QString::fromLocal8Bit(std::strerror(errno)))
            + advice();

    // Writable for real: a read-only mount or a folder of another owner fails here.
    QByteArray probe = path + "/quor-shm-check-XXXXXX";
    // mkstemp() writes the chosen name over the X's, so the buffer must be writable and is what
    // unlink() needs afterwards.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return QStringLiteral("В папку общей памяти %1 нельзя писать (%2).")
                   .arg(dir, QString::fromLocal8Bit(std::strerror(errno)))
            + advice();
    ::close(fd);
    ::unlink(probe.constData());

    // f_bavail is what an unprivileged process may use, counted in blocks of f_frsize: 16384
    // blocks of 4096 bytes are 64 MB.
    const quint64 available = quint64(fs.f_bavail) * quint64(fs.f_frsize);
    if (available < minimumFree)
        return QStringLiteral("В папке общей памяти %1 свободно только %2 МБ, а нужно не меньше %3 МБ.")
                   .arg(dir, megabytes(available), megabytes(minimumFree))
            + advice();
    return {};
}

} // namespace quor
