#pragma once

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QString>

#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quor::test {

// Runs `body` where file permissions bind. Root ignores them, so as root the body runs in
// a child process as the user "nobody", which first gets the folder `dir` (and what is in
// it); the child's failures are printed by the child and fail the test here. As any other
// user the body simply runs. The test is skipped when the system has no such user or the
// child cannot become it or reach the folder (a container without it, a private /tmp).
inline constexpr int kCannotSwitch = 77;

template <typename Body> void runUnprivileged(const QString &dir, Body body)
{
    if (geteuid() != 0) {
        body();
        return;
    }
    const passwd *nobody = getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "running as root and there is no user nobody";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool ready = lchown(QFile::encodeName(dir).constData(), uid, gid) == 0;
        QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
            QDirIterator::Subdirectories);
        while (ready && it.hasNext())
            ready = lchown(QFile::encodeName(it.next()).constData(), uid, gid) == 0;
        ready = ready && setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0;
        if (!ready || access(QFile::encodeName(dir).constData(), R_OK | W_OK | X_OK) != 0)
            _exit(kCannotSwitch);
        body();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotSwitch)
        GTEST_SKIP() << "cannot run as the user nobody in " << dir.toStdString();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the body run as the user nobody failed (status " << status << ")";
}

} // namespace quor::test
