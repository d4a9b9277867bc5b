#pragma once
// The web engine's processes share their pages through files in /dev/shm. Without room
// there (a container's default is 64 MB, some give 1 MB, a read-only one none at all) the
// engine keeps failing to open any page and says nothing of why, so the program checks it
// before it starts and ends with a message that names the cause.

#include <QString>
#include <QtGlobal>

namespace quor {

struct SharedMemoryCheck {
    // What the check asks for by default: the engine's renderer, GPU process and browser
    // share some tens of megabytes at most for one page. The container runtimes' own
    // default (64000 KiB) passes; the 1 MB that some give does not.
    static constexpr quint64 DefaultMinimumFree = 48ull * 1024 * 1024;

    // An empty string when DIR can be written and has at least MINIMUMFREE bytes free;
    // otherwise the Russian message line to print.
    static QString check(const QString &dir = QStringLiteral("/dev/shm"),
                         quint64 minimumFree = DefaultMinimumFree);
};

} // namespace quor
