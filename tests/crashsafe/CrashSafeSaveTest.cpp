// The settings file survives a kill at any moment of a save: a helper saves in a loop
// and is killed with SIGKILL at random moments, over a thousand saves; after every kill
// the file reads back whole as the one or the other state, and the key that protects the
// password is unchanged.
#include "SaveStates.h"

#include "platform/SecretBoxSodium.h"
#include "settings/ControlValues.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace {

using namespace quor;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CrashSafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The file and the key as a first save leaves them.
        ControlValues controls;
        SettingsStore store(controls, secrets, iniPath());
        ASSERT_TRUE(store.load().ok());
        test::applySaveState(controls, 1);
        ASSERT_TRUE(store.save().ok());
        key = fileBytes(secrets.keyPath());
        ASSERT_FALSE(key.isEmpty());
    }

    QString iniPath() const { return dir.filePath(QStringLiteral("Quor.ini")); }

    // Runs the helper, kills it `after` it is ready and answers the saves it
    // reported as done.
    int runAndKill(std::chrono::microseconds after)
    {
        QProcess helper;
        helper.start(QStringLiteral(QUOR_SAVE_LOOP), { dir.path() });
        if (!helper.waitForStarted(10000) || !helper.waitForReadyRead(10000)) {
            ADD_FAILURE() << "the saving helper did not start";
            return 0;
        }
        std::this_thread::sleep_for(after);
        ::kill(pid_t(helper.processId()), SIGKILL);
        helper.waitForFinished(10000);
        EXPECT_EQ(helper.exitStatus(), QProcess::CrashExit) << helper.readAllStandardError().data();
        return int(helper.readAllStandardOutput().count("saved\n"));
    }

    // The file is whole: it loads as one of the two states; the key is the one of the
    // first save.
    void expectWhole(int round)
    {
        ControlValues controls;
        SecretBoxSodium reader(dir.filePath(QStringLiteral("key")));
        SettingsStore store(controls, reader, iniPath());
        const SettingsStore::Result loaded = store.load();
        ASSERT_TRUE(loaded.ok()) << "round " << round << ": " << loaded.error.toStdString();
        QString why;
        ASSERT_NE(test::loadedSaveState(store, controls, &why), -1)
            << "round " << round << ", " << QFile(iniPath()).size() << " bytes: "
            << why.toStdString();
        ASSERT_EQ(fileBytes(reader.keyPath()), key) << "round " << round;
    }

    QTemporaryDir dir;
    SecretBoxSodium secrets { dir.filePath(QStringLiteral("key")) };
    QByteArray key;
};

TEST_F(CrashSafeSaveTest, KilledAtRandomMomentsOfAThousandSavesLeavesTheOldOrTheNewFile)
{
    // How long one save takes here, from a first run of a known length.
    QElapsedTimer clock;
    clock.start();
    int saves = runAndKill(std::chrono::milliseconds(300));
    ASSERT_GT(saves, 0) << "the helper saved nothing in 300 ms";
    expectWhole(0);
    const auto perSave = std::chrono::microseconds(300000 / saves);

    const unsigned seed = std::random_device {}();
    std::mt19937 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    // About twenty saves per run, the kill anywhere among them.
    std::uniform_int_distribution<long> after(0, 40 * perSave.count());
    int round = 1;
    while (saves < 1000) {
        saves += runAndKill(std::chrono::microseconds(after(rng)));
        expectWhole(round++);
        if (HasFatalFailure())
            return;
    }
    RecordProperty("rounds", round);
}

} // namespace
