/*
 * Covers where an account's files live and who may use them: the --dir option is taken from the
 * command line, the folder's paths and its creation are checked, and the lock admits one holder.
 * The tests work on real files in temporary folders, so permissions and leftover lock files are
 * checked on disk.
 */
#include "account/AccountFolder.h"
#include "account/AccountLock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace quor {
namespace {

// One command line and what takeOption makes of it: the folder found, whether an error text is
// given, and the arguments left for the rest of the program.
struct OptionCase {
    const char *name;
    QStringList arguments;
    std::optional<QString> dir;
    bool error;
    QStringList rest;
};

TEST(AccountFolder, TakesTheDirOptionOutOfTheArguments)
{
    const QString d = QStringLiteral("/tmp/a b");
    // An error does not always mean that no folder comes back: given twice, the option reports an
    // error and still yields the last folder, "/x". An empty "--dir=" yields none, and "start"
    // stays in the list.
    const OptionCase cases[] = {
        { "none", { QStringLiteral("metro") }, std::nullopt, false, { QStringLiteral("metro") } },
        { "before the mode", { QStringLiteral("--dir"), d, QStringLiteral("job") }, d, false,
            { QStringLiteral("job") } },
        { "after the mode", { QStringLiteral("job"), QStringLiteral("--dir"), d }, d, false,
            { QStringLiteral("job") } },
        { "with =", { QStringLiteral("--dir=") + d }, d, false, {} },
        { "no folder", { QStringLiteral("--dir") }, std::nullopt, true, {} },
        { "empty folder", { QStringLiteral("--dir="), QStringLiteral("start") }, std::nullopt, true,
            { QStringLiteral("start") } },
        { "twice", { QStringLiteral("--dir"), d, QStringLiteral("--dir=/x") }, QStringLiteral("/x"),
            true, {} },
        // A folder named like an option is still a folder.
        { "folder named like a mode", { QStringLiteral("--dir"), QStringLiteral("metro") },
            QStringLiteral("metro"), false, {} },
    };
    for (const OptionCase &c : cases) {
        SCOPED_TRACE(c.name);
        // takeOption removes the option from the very list it gets, so it works on a copy and the
        // table stays unchanged.
        QStringList arguments = c.arguments;
        const AccountFolder::Option option = AccountFolder::takeOption(arguments);
        EXPECT_EQ(option.dir, c.dir);
        EXPECT_EQ(!option.error.isEmpty(), c.error);
        EXPECT_EQ(arguments, c.rest);
    }
}

TEST(AccountFolder, EverythingOfTheAccountLivesInItsFolder)
{
    QTemporaryDir temp;
    // The detour through ".." checks that the folder's path is cleaned, so the same folder written
    // in two ways gives the same dir().
    const AccountFolder account(temp.filePath(QStringLiteral("accounts/../accounts/one")));
    const QString dir = QDir::cleanPath(temp.filePath(QStringLiteral("accounts/one")));
    EXPECT_EQ(account.dir(), dir);
    // absolutePath() is the parent of a path, so this demands that each entry lies directly in the
    // account's folder and not deeper.
    for (const QString &path : { account.settingsFile(), account.keyDir(), account.browserStorage(),
             account.logsDir(), account.lockFile() })
        EXPECT_EQ(QFileInfo(path).absolutePath(), dir) << path.toStdString();
    EXPECT_EQ(QFileInfo(account.settingsFile()).fileName(), QStringLiteral("Quor.ini"));

    // A missing folder is made, owner-only (it will hold cookies and the key).
    QString error;
    // The temporary folder starts empty, so "accounts" is missing as well and make() has to create
    // both levels.
    ASSERT_TRUE(account.make(&error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo(dir).permissions().testAnyFlags(
        QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
    EXPECT_TRUE(account.make(&error)); // an existing one is fine

    // A file where the folder should be is refused.
    QFile file(temp.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(AccountFolder(file.fileName()).make(&error));
    EXPECT_TRUE(error.contains(file.fileName()));
}

TEST(AccountLock, OneHolderAtATimeUntilItEnds)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("quor.lock"));
    QString message;
    {
        // The block ends the first lock's life before the last check, which needs its destructor
        // to let go of the file.
        AccountLock first(path);
        ASSERT_TRUE(first.tryLock(&message)) << message.toStdString();
        EXPECT_TRUE(first.tryLock(&message)); // the holder asking again

        // A second lock on the same file (as another program would open it) is refused
        // with the folder and the holder's process id.
        AccountLock second(path);
        EXPECT_FALSE(second.tryLock(&message));
        EXPECT_FALSE(second.isLocked());
        EXPECT_TRUE(message.contains(temp.path())) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::number(QCoreApplication::applicationPid())))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("уже занята"))) << message.toStdString();
    }
    // The holder is gone: the file left behind is no obstacle.
    EXPECT_TRUE(QFileInfo::exists(path));
    AccountLock again(path);
    EXPECT_TRUE(again.tryLock(&message)) << message.toStdString();
}

TEST(AccountLock, AFolderThatCannotHoldTheLockIsReported)
{
    QString message;
    // The lock does not make its folder: without one tryLock fails, and the message names the full
    // path.
    AccountLock lock(QStringLiteral("/nonexistent-folder-of-quor/quor.lock"));
    EXPECT_FALSE(lock.tryLock(&message));
    EXPECT_TRUE(message.contains(QStringLiteral("/nonexistent-folder-of-quor/quor.lock")));
}

} // namespace
} // namespace quor
