#pragma once

#include <QString>

namespace quor {

// The lock of an account's folder: held from start to exit by the one program that works
// on the folder, so a second one (the window or the headless runner) is refused before
// it opens the browser profile or reads the settings. The kernel releases it when the
// holder ends in any way, so a crash leaves no stale lock behind; the file keeps the
// holder's process id for the message.
class AccountLock {
public:
    explicit AccountLock(QString path);
    ~AccountLock();
    AccountLock(const AccountLock &) = delete;
    AccountLock &operator=(const AccountLock &) = delete;

    // Takes the lock at once or not at all; false with the message for the person.
    bool tryLock(QString *message);
    bool isLocked() const { return m_fd >= 0; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace quor
