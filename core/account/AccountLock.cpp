/*
 * Takes an exclusive flock on the account's lock file without waiting and writes the process id
 * into it. A refused attempt reads that id back to name the holder in its message. The lock lives
 * as long as the open descriptor, so a successful tryLock keeps it in m_fd and the destructor
 * closes it.
 */
#include "account/AccountLock.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quor {

AccountLock::AccountLock(QString path)
    : m_path(std::move(path))
{ }

AccountLock::~AccountLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock; the file stays (removing it would race)
}

bool AccountLock::tryLock(QString *message)
{
    // Opening the file again would create a separate lock owner, and its flock would be refused
    // because of the lock this object already holds.
    if (m_fd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_path);
    // Close-on-exec: the browser's helper processes must not keep the lock alive.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        *message = QStringLiteral("Не удалось открыть файл блокировки %1: %2")
                       .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because pread and close below may overwrite errno.
        const int reason = errno;
        char buffer[32] = {};
        const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
        ::close(fd);
        const QString holder = n > 0 ? QString::fromLatin1(buffer, n).trimmed() : QString();
        const QString folder = QFileInfo(m_path).absolutePath();
        if (reason == EWOULDBLOCK) {
            *message = holder.isEmpty()
                ? QStringLiteral("Папка %1 уже занята другим запущенным Quor. Два экземпляра "
                                 "не могут работать с одной папкой.")
                      .arg(folder)
                : QStringLiteral("Папка %1 уже занята другим запущенным Quor (процесс %2). "
                                 "Два экземпляра не могут работать с одной папкой.")
                      .arg(folder, holder);
        } else {
            *message = QStringLiteral("Не удалось заблокировать папку %1: %2")
                           .arg(folder, QString::fromLocal8Bit(std::strerror(reason)));
        }
        return false;
    }
    // The holder's id only serves the message of a refused second program.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    // Done only under the lock, so a refused program does not erase the holder's id. Without the
    // truncation, "678" written over "12345" would leave a stray "5" on the next line.
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, pid.constData(), size_t(pid.size()), 0);
        Q_UNUSED(written);
    }
    m_fd = fd;
    return true;
}

} // namespace quor
