/*
 * Checks on real temporary folders that account data ends up with owner-only permissions and that
 * one folder can be claimed once at a time. The permission tests create entries with chosen modes,
 * run makeOwnerOnly() and compare both the modes on disk and the lines it returns. The claim test
 * redirects the default data folder through the environment and the application name, then puts
 * both back.
 */
#include "account/OwnerOnly.h"
#include "account/AccountClaim.h"
#include "account/AccountFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace quor {
namespace {

// lstat looks at a link itself and does not follow it. A path that cannot be read gives 07777, a
// value none of the tests expects, so a missing entry fails the comparison.
mode_t modeOf(const QString &path)
{
    struct stat status { };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777
                                                                      : mode_t(07777);
}

// Returns nothing because the ASSERT macros need a void function; a failure in here leaves this
// helper, not the calling test.
void make(const QString &path, mode_t mode, bool folder)
{
    if (folder) {
        ASSERT_TRUE(QDir().mkpath(path));
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The mode is set explicitly, since the umask would cut bits from the one given at creation.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// A folder left readable by an older version: everything of it becomes the owner's
// only, the owner's own bits stay, and a link is neither followed nor changed.
TEST(OwnerOnly, AnAccountFolderBecomesTheOwnersOnly)
{
    QTemporaryDir temp;
    QTemporaryDir outside;
    const QString account = temp.filePath(QStringLiteral("anna"));
    const QString elsewhere = outside.filePath(QStringLiteral("shared.txt"));
    // The expected mode is the old one without the group's and others' bits: 0755 becomes 0700,
    // 0604 becomes 0600 and 0444 becomes 0400, with no write bit added for the owner. Folders
    // stand before their contents because make() creates the entries in this order and a file
    // needs its folder.
    const struct {
        QString path;
        mode_t before;
        bool folder;
        mode_t after;
    } entries[] = {
        { account, 0755, true, 0700 }, { account + QStringLiteral("/Quor.ini"), 0644, false, 0600 },
        { account + QStringLiteral("/quor.lock"), 0600, false, 0600 },
        { account + QStringLiteral("/keys"), 0775, true, 0700 },
        { account + QStringLiteral("/keys/secret.key"), 0666, false, 0600 },
        { account + QStringLiteral("/logs"), 0755, true, 0700 },
        { account + QStringLiteral("/logs/2026-01-02.log"), 0644, false, 0600 },
        { account + QStringLiteral("/browser"), 0711, true, 0700 },
        { account + QStringLiteral("/browser/game"), 0755, true, 0700 },
        { account + QStringLiteral("/browser/game/Cookies"), 0640, false, 0600 },
        { account + QStringLiteral("/browser/game/.hidden"), 0604, false, 0600 },
        { account + QStringLiteral("/run.sh"), 0755, false, 0700 },
        { account + QStringLiteral("/readonly.txt"), 0444, false, 0400 },
        { elsewhere, 0644, false, 0644 }, // behind a link: untouched
    };
    for (const auto &e : entries)
        make(e.path, e.before, e.folder);
    // One link to a file and one to a folder, both leading out of the account: following either
    // would change modes in the other temporary folder.
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(),
                  QFile::encodeName(account + QStringLiteral("/logs/link.log")).constData()),
        0);
    ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(),
                  QFile::encodeName(account + QStringLiteral("/linked")).constData()),
        0);

    // Read before the call and compared after it, so the test does not depend on the mode a
    // temporary folder starts with.
    const mode_t linkedFolder = modeOf(outside.path());
    // The list passed below also holds an empty path, which must add no line.
    const QString line = QStringLiteral("Права доступа к папке %1 ужесточены: теперь только "
                                        "владелец.")
                             .arg(account);
    // The parts inside the folder are done with it: one line for the account.
    EXPECT_EQ(makeOwnerOnly(QStringList { account, account + QStringLiteral("/keys"),
                  account + QStringLiteral("/Quor.ini"), QString() }),
        QStringList { line });
    for (const auto &e : entries)
        EXPECT_EQ(modeOf(e.path), e.after) << e.path.toStdString();
    EXPECT_EQ(modeOf(outside.path()), linkedFolder); // a linked folder as it was

    // Already owner-only: nothing to tell.
    EXPECT_TRUE(makeOwnerOnly(QStringList { account }).isEmpty());
}

// Without "--dir" the parts lie apart: a line for each one that was tightened.
TEST(OwnerOnly, APartOutsideTheFolderHasItsOwnLine)
{
    QTemporaryDir temp;
    const QString data = temp.filePath(QStringLiteral("data/quor"));
    const QString settings = temp.filePath(QStringLiteral("Quor.ini"));
    const QString logs = temp.filePath(QStringLiteral("logs"));
    // Already 0700, so this part must not show up in the lines although it is passed first.
    make(data, 0700, true);
    make(settings, 0644, false);
    make(logs, 0755, true);
    // The lines follow the order of the list, and a folder and a file are worded differently.
    EXPECT_EQ(makeOwnerOnly(QStringList { data, logs, settings }),
        (QStringList {
            QStringLiteral("Права доступа к папке %1 ужесточены: теперь только владелец.")
                .arg(logs),
            QStringLiteral("Права доступа к файлу %1 ужесточены: теперь только владелец.")
                .arg(settings) }));
    EXPECT_EQ(modeOf(settings), 0600u);
    EXPECT_EQ(modeOf(logs), 0700u);
}

// Both programs lock the account's folder, the "--dir" one or the default one; a second
// claim is refused with the folder and the holder's process.
TEST(AccountClaim, TheFolderIsMadeOwnerOnlyAndLockedOnce)
{
    QTemporaryDir temp;
    // The environment and the application name belong to the whole process, so the old values are
    // kept for the end of the test.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    const QString oldName = QCoreApplication::applicationName();
    qputenv("XDG_DATA_HOME", QFile::encodeName(temp.filePath(QStringLiteral("data"))));
    QCoreApplication::setApplicationName(QStringLiteral("quor"));
    const QString defaultDir = temp.filePath(QStringLiteral("data/quor"));
    const QString account = temp.filePath(QStringLiteral("accounts/anna"));

    // The first round claims the default folder, the second one the folder given explicitly.
    for (const std::optional<QString> &dir : { std::optional<QString>(), std::optional(account) }) {
        const QString folder = dir ? account : defaultDir;
        SCOPED_TRACE(folder.toStdString());
        AccountClaim first = claimAccount(dir);
        ASSERT_TRUE(first.ok()) << first.error.toStdString();
        EXPECT_EQ(first.accountDir, folder);
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(first.settingsFile,
            dir ? account + QStringLiteral("/Quor.ini") : QString()); // the default
        // Without a given folder both paths stay empty.
        EXPECT_EQ(first.logsDir, dir ? account + QStringLiteral("/logs") : QString());

        // Made while the first claim is still held. Both come from this process, so the holder
        // named in the error is our own process number.
        const AccountClaim second = claimAccount(dir);
        EXPECT_FALSE(second.ok());
        EXPECT_EQ(second.error,
            QStringLiteral("Папка %1 уже занята другим запущенным Quor (процесс %2). Два "
                           "экземпляра не могут работать с одной папкой.")
                .arg(folder)
                .arg(::getpid()));

        // Dropping the lock alone frees the folder, even with the rest of the first claim still in
        // scope.
        first.lock.reset(); // the program ends
        EXPECT_TRUE(claimAccount(dir).ok());
    }
    QCoreApplication::setApplicationName(oldName);
    // A null value means the variable was not set: it is removed again, not left behind as an
    // empty one.
    if (oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
}

} // namespace
} // namespace quor
