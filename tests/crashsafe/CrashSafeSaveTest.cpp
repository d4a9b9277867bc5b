// The settings file survives a kill at any moment of a save: a helper saves in a loop
// and is killed with SIGKILL, over a thousand saves, at random moments and, since the
// writing is a small part of a save, also right after a random one of the changes the
// folder reports while the file is written; after every kill the file reads back whole
// as the one or the other state, and the key that protects the password is unchanged.
#include "SaveStates.h"

#include "platform/SecretBoxSodium.h"
#include "settings/ControlValues.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <random>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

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

    // Runs the helper and kills it `after` it is ready or, with `atChange` > 0, as soon
    // as the folder has reported that many changes of its files. Answers the saves it
    // reported as done.
    int runAndKill(std::chrono::microseconds after, int atChange = 0)
    {
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(),
            IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE);
        QProcess helper;
        helper.start(QStringLiteral(QUOR_SAVE_LOOP), { dir.path() });
        if (!helper.waitForStarted(10000) || !helper.waitForReadyRead(10000)) {
            ADD_FAILURE() << "the saving helper did not start";
            return 0;
        }
        char drain[4096];
        while (::read(watch, drain, sizeof drain) > 0) { } // the helper's load
        if (atChange > 0) {
            pollfd pfd { watch, POLLIN, 0 };
            int seen = 0;
            while (seen < atChange) {
                if (::poll(&pfd, 1, 5000) <= 0)
                    break;
                alignas(inotify_event) char events[4096];
                const ssize_t n = ::read(watch, events, sizeof events);
                for (ssize_t at = 0; at < n && seen < atChange; ++seen) {
                    const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                    at += ssize_t(sizeof(inotify_event) + event->len);
                }
            }
        } else {
            std::this_thread::sleep_for(after);
        }
        ::kill(pid_t(helper.processId()), SIGKILL);
        ::close(watch);
        helper.waitForFinished(10000);
        EXPECT_EQ(helper.exitStatus(), QProcess::CrashExit) << helper.readAllStandardError().data();
        const QByteArray out = helper.readAllStandardOutput();
        if (out.endsWith("saving\n"))
            ++cut;
        return int(out.count("saved\n"));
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
            << "round " << round << ", " << QFile(iniPath()).size()
            << " bytes: " << why.toStdString();
        ASSERT_EQ(fileBytes(reader.keyPath()), key) << "round " << round;
    }

    // In memory where the system has it: a kill tests the replacing of the file, which
    // does not depend on the disk, and the saves do not wait for it.
    QTemporaryDir dir { QDir(QStringLiteral("/dev/shm")).exists()
            ? QStringLiteral("/dev/shm/quor-crashsafe-XXXXXX")
            : QDir::tempPath() + QStringLiteral("/quor-crashsafe-XXXXXX") };
    SecretBoxSodium secrets { dir.filePath(QStringLiteral("key")) };
    QByteArray key;
    int cut = 0; // kills that landed between the start and the end of a save
};

TEST_F(CrashSafeSaveTest, KilledAtRandomMomentsOfAThousandSavesLeavesTheOldOrTheNewFile)
{
    // How long one save takes here, from a first run of a known length.
    // Its saves do not count towards the thousand: on a fast machine they alone would
    // reach it, and the random kills would never run.
    const int timed = runAndKill(std::chrono::milliseconds(500));
    ASSERT_GT(timed, 0) << "the helper saved nothing in 500 ms";
    expectWhole(0);
    const auto perSave = std::chrono::microseconds(500000 / timed);
    cut = 0;

    const unsigned seed = std::random_device {}();
    std::mt19937 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    // About twenty saves per run, the kill anywhere among them.
    std::uniform_int_distribution<long> after(0, 40 * perSave.count());
    std::uniform_int_distribution<int> atChange(1, 60);
    int saves = 0;
    int round = 1;
    while (saves < 1000) {
        saves += round % 2 ? runAndKill(std::chrono::microseconds(after(rng)))
                           : runAndKill({}, atChange(rng));
        expectWhole(round++);
        if (HasFatalFailure())
            return;
    }
    const int kills = round - 1;
    std::printf("%d saves, %d kills, %d of them inside a save\n", saves, kills, cut);
    EXPECT_GT(cut, kills / 4) << "the kills missed the saves";
}

} // namespace
