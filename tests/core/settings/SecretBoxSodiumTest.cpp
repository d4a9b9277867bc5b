/*
 * Exercises the sealing of secrets with a key kept in a file in a given folder. The first protect
 * makes the key, a later object on the same folder reads it, and unprotect returns nothing for
 * data that does not verify. A damaged key file makes protect fail with a message.
 */
#include "platform/SecretBoxSodium.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace quor {
namespace {

TEST(SecretBoxSodium, ProtectsWithAPerUserKeyAndRefusesWhatItDidNotSeal)
{
    QTemporaryDir dir;
    const QString keyDir = dir.filePath(QStringLiteral("keys"));
    SecretBoxSodium box(keyDir);
    EXPECT_FALSE(box.unprotect(QByteArray(64, 'x'))) << "no key yet: nothing opens";
    EXPECT_FALSE(QFile::exists(box.keyPath())) << "opening never creates a key";

    QString error;
    const auto a = box.protect("secret", &error);
    const auto b = box.protect("secret", &error);
    ASSERT_TRUE(a && b) << error.toStdString();
    EXPECT_NE(*a, *b) << "a fresh nonce every time";
    EXPECT_FALSE(a->contains("secret"));
    EXPECT_EQ(box.unprotect(*a), QByteArray("secret"));
    // An empty secret is sealed too, so the result is a present but empty array, not a refusal.
    EXPECT_EQ(box.unprotect(*box.protect({}, &error)), QByteArray());

    // The same user later (a new object reading the key file) opens it.
    SecretBoxSodium later(keyDir);
    EXPECT_EQ(later.unprotect(*a), QByteArray("secret"));

    // One flipped bit is enough for a refusal, and so is a cut to 20 bytes.
    QByteArray tampered = *a;
    tampered[tampered.size() - 1] = char(tampered.back() ^ 1);
    EXPECT_FALSE(box.unprotect(tampered));
    EXPECT_FALSE(box.unprotect(a->left(20)));
}

TEST(SecretBoxSodium, DamagedKeyIsReportedAndNotReplaced)
{
    QTemporaryDir dir;
    SecretBoxSodium box(dir.path());
    // A new key in place of the damaged one would leave everything sealed with the old key
    // unreadable for good.
    QFile key(box.keyPath());
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("short");
    key.close();
    QString error;
    EXPECT_FALSE(box.protect("p4ss-w0rd", &error));
    EXPECT_TRUE(error.contains(box.keyPath()));
    EXPECT_FALSE(error.contains(QStringLiteral("p4ss-w0rd")));
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    EXPECT_EQ(key.readAll(), "short");
}

} // namespace
} // namespace quor
