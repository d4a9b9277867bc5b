// The check of /dev/shm before the engine starts: a folder with room passes, one that
// is missing, read-only or too small gives a Russian line that names it and the way out.
#include "SharedMemoryCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace quor {
namespace {

TEST(SharedMemoryCheckTest, AWritableFolderWithRoomPasses)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(SharedMemoryCheck::check(dir.path(), 1024).isEmpty());
    // The probe file is gone again.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(SharedMemoryCheckTest, TooLittleRoomIsNamedWithTheFigures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No file system here has an exabyte free.
    const QString message = SharedMemoryCheck::check(dir.path(), 1ull << 60);
    EXPECT_TRUE(message.contains(QStringLiteral("свободно только"))) << message.toStdString();
    EXPECT_TRUE(message.contains(dir.path())) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("--shm-size"))) << message.toStdString();
    EXPECT_FALSE(message.contains('\n'));
}

TEST(SharedMemoryCheckTest, AMissingFolderIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("shm"));
    const QString message = SharedMemoryCheck::check(missing, 1024);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Нет папки общей памяти ") + missing))
        << message.toStdString();
}

TEST(SharedMemoryCheckTest, AFolderThatCannotBeWrittenIsNamed)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const QString message = SharedMemoryCheck::check(dir.path(), 1024);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(message.startsWith(QStringLiteral("В папку общей памяти "))) << message.toStdString();
}

} // namespace
} // namespace quor
