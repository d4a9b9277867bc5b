#include "SettingsTestFixture.h"
#include "Unprivileged.h"

#include "settings/SettingsLocation.h"

#include <QDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quor::test {
namespace {

using SettingsSave = SettingsFixture;

TEST_F(SettingsSave, BadTextTakesItsSubstitute)
{
    const struct {
        const char *control;
        const char *text;
        const char *otherControl; // set to a valid text first (the pair rule)
        const char *otherText;
        const char *key;
        const char *written;
        const char *key2;
        const char *written2;
    } cases[] = {
        { "StopBombCarValueEdit", "abc", nullptr, nullptr, "StopBombCarValue", "99999", nullptr,
            nullptr },
        { "TrainPetLeftMoneyEdit", "", nullptr, nullptr, "TrainPetLeftMoney", "1000", nullptr,
            nullptr },
        { "MinGoldFoGoToMonyaEdit", "2147483648", nullptr, nullptr, "MinGoldFoGoToMonya", "0",
            nullptr, nullptr },
        // Bad "to": both keys of the pair get their substitutes.
        { "RandomDelayToEdit", "x", "RandomDelayFromEdit", "45", "RandomDelayFrom", "30",
            "RandomDelayTo", "80" },
        // Bad "from": both get theirs, then "to" is taken from its own control.
        { "RandomDelayFromEdit", "x", "RandomDelayToEdit", "90", "RandomDelayFrom", "30",
            "RandomDelayTo", "90" },
        // Numbers that are whole but outside 8 bits keep their low 8 bits.
        { "MinPercentForFightEdit", "300", nullptr, nullptr, "MinPercentForFight", "44", nullptr,
            nullptr },
        { "OKStrEdit", "$1F", nullptr, nullptr, "OKStr", "31", nullptr, nullptr },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        ASSERT_TRUE(store->load().ok());
        if (c.otherControl)
            controls.setText(QLatin1StringView(c.otherControl), QLatin1StringView(c.otherText));
        controls.setText(QLatin1StringView(c.control), QLatin1StringView(c.text));
        ASSERT_TRUE(store->save().ok());
        EXPECT_EQ(writtenValue(c.key), c.written);
        // Every key's box (its name and "Edit") shows the number written, not the text
        // typed.
        const auto boxOf
            = [](const char *key) { return QString::fromLatin1(key) + QStringLiteral("Edit"); };
        EXPECT_EQ(controls.text(boxOf(c.key)), c.written);
        if (c.key2) {
            EXPECT_EQ(writtenValue(c.key2), c.written2);
            EXPECT_EQ(controls.text(boxOf(c.key2)), c.written2);
        }
    }
    EXPECT_EQ(store->settings().RandomDelayFrom, 30);
    EXPECT_EQ(store->settings().RandomDelayTo, 90);
    EXPECT_EQ(store->settings().StopBombCarValue, 99999);
    EXPECT_EQ(store->settings().MinPercentForFight, 44);
}

TEST_F(SettingsSave, BadTextThatStopsWritesNothingAndKeepsLaterKeys)
{
    ASSERT_TRUE(store->load().ok());
    // Gives the stopped saves below a complete file to leave untouched.
    ASSERT_TRUE(store->save().ok());
    const QByteArray before = readFile();

    controls.setChecked(QStringLiteral("QuestsEdit"), true); // key 2, before
    controls.setText(QStringLiteral("TimerMinEdit"), QStringLiteral("45")); // key 93, after
    // Two baits for the steps after the write: the first line would switch developer mode on, and
    // the second would be removed by the cleaning.
    controls.setLines(QStringLiteral("WhiteListNicks"), { "DeveloperMode" });
    controls.setLines(QStringLiteral("BlackListNicks"), { "bad line" });
    // Empty text, trailing letters and a leading space are all refused; the space is not trimmed
    // first.
    for (const char *bad : { "", "12a", " 7" }) {
        controls.setText(QStringLiteral("TimerHourEdit"), QLatin1StringView(bad)); // key 92
        const auto result = store->save();
        EXPECT_EQ(result.error,
            QStringLiteral("''%1'' is not a valid integer value").arg(QLatin1StringView(bad)));
    }
    EXPECT_EQ(readFile(), before);
    EXPECT_TRUE(store->hasUnsavedChanges());
    // Options are taken in table order up to the bad one. Quests, key 2, already has its new
    // value; TimerHour, key 92, keeps 23; TimerMin, key 93, is not reached and keeps 30 although
    // its control says 45.
    EXPECT_TRUE(store->settings().Quests);
    EXPECT_EQ(store->settings().TimerHour, 23);
    EXPECT_EQ(store->settings().TimerMin, 30);
    EXPECT_FALSE(store->developerMode()) << "no developer check after a stopped save";
    EXPECT_EQ(controls.lines(QStringLiteral("BlackListNicks")).size(), 1) << "no cleaning";
}

TEST_F(SettingsSave, ComboConversionsAtSave)
{
    ASSERT_TRUE(store->load().ok());
    // The valve's items count from 0 and its values from 1, so item 0 is 1 in both the file and
    // the record. The two percent options write the item number to the file and hold the
    // percentage in the record: item 4 is 10 percent, item 9 is 100.
    controls.setIndex(QStringLiteral("OilPipeLineValveEdit"), 0);
    controls.setIndex(QStringLiteral("RandomDelayPercentEdit"), 4);
    controls.setIndex(QStringLiteral("BlackListProcentEdit"), 9);
    ASSERT_TRUE(store->save().ok());
    EXPECT_EQ(writtenValue("OilPipeLineValve"), "1");
    EXPECT_EQ(store->settings().OilPipeLineValve, 1);
    EXPECT_EQ(writtenValue("RandomDelayPercent"), "4");
    EXPECT_EQ(store->settings().RandomDelayPercent, 10);
    EXPECT_EQ(writtenValue("BlackListProcent"), "9");
    EXPECT_EQ(store->settings().BlackListProcent, 100);
}

TEST_F(SettingsSave, CleaningDropsBadDatedLinesAndMarksAChange)
{
    // Only the first line and "Date=5.3.2024" are valid: a name, one equals sign and a date, with
    // or without a time and with or without leading zeros. The others have no date, a second
    // equals sign, no equals sign or nothing after it.
    const QStringList lines = { QString::fromUtf8("Вася=01.02.2024 10:11:12"), "Петя=soon",
        "Коля=01.02.2024 10:11:12=1", "no equals sign", "Date=5.3.2024", "Empty=" };
    ASSERT_TRUE(store->load().ok());
    controls.setLines(QStringLiteral("BlackListNicks"), lines);
    // The second line looks like a date, but there is no 32 January, so it is dropped.
    controls.setLines(QStringLiteral("DopBlackList"), { "x=01.02.2024", "y=32.01.2024" });
    // This list is not a dated one, so the line must survive although it has no date.
    controls.setLines(QStringLiteral("WhiteListNicks"), { "not=dated" });
    ASSERT_TRUE(store->save().ok());
    // The file is written before the cleaning, so this dump still holds the bad lines.
    const QString savedHex = writtenValue("BlackListNicks");
    EXPECT_TRUE(store->hasUnsavedChanges()) << "the cleaning after the save is an edit";

    ControlValues values;
    auto s = makeStore(values);
    ASSERT_TRUE(s->load().ok());
    // The second store read the bad lines from the file and cleaned them as part of its load,
    // which is why it is marked as changed without any edit.
    EXPECT_EQ(values.lines(QStringLiteral("BlackListNicks")),
        QStringList({ QString::fromUtf8("Вася=01.02.2024 10:11:12"), "Date=5.3.2024" }));
    EXPECT_EQ(values.lines(QStringLiteral("DopBlackList")), QStringList({ "x=01.02.2024" }));
    EXPECT_EQ(values.lines(QStringLiteral("WhiteListNicks")), QStringList({ "not=dated" }));
    EXPECT_TRUE(s->hasUnsavedChanges());
    EXPECT_EQ(writtenValue("BlackListNicks"), savedHex) << "the file keeps them until a save";

    // A load that cleans nothing leaves the settings unchanged.
    ASSERT_TRUE(s->save().ok());
    // The save just above wrote the cleaned lists, so this load finds nothing to drop.
    ControlValues clean;
    auto third = makeStore(clean);
    ASSERT_TRUE(third->load().ok());
    EXPECT_FALSE(third->hasUnsavedChanges());
}

TEST_F(SettingsSave, DeveloperModeComesFromAnExactLineAndStaysOn)
{
    // The order of the rows matters: they share one file and the mode stays on once set, so the
    // row that turns it on has to be the last. The first three show that the line must match whole
    // and in exact case.
    const struct {
        QStringList lines;
        bool on = false;
    } cases[] = {
        { { "developermode" }, false },
        { { " DeveloperMode" }, false },
        { { "DeveloperMode=1" }, false },
        { { "nick", "DeveloperMode" }, true },
    };
    for (const auto &c : cases) {
        ControlValues values;
        auto s = makeStore(values);
        ASSERT_TRUE(s->load().ok());
        values.setLines(QStringLiteral("WhiteListNicks"), c.lines);
        ASSERT_TRUE(s->save().ok());
        EXPECT_EQ(s->developerMode(), c.on) << c.lines.join('|').toStdString();
        ControlValues reloaded;
        auto r = makeStore(reloaded);
        ASSERT_TRUE(r->load().ok());
        EXPECT_EQ(r->developerMode(), c.on);
    }
    // Once on, a list without the line does not switch it off.
    ControlValues values;
    // Starts from the file that the last row left, with the mode on.
    auto s = makeStore(values);
    ASSERT_TRUE(s->load().ok());
    ASSERT_TRUE(s->developerMode());
    values.setLines(QStringLiteral("WhiteListNicks"), {});
    ASSERT_TRUE(s->save().ok());
    // The list in the file is empty now, so the mode can only come from a value saved apart from
    // the list.
    ASSERT_TRUE(s->load().ok());
    EXPECT_TRUE(s->developerMode());
}

TEST_F(SettingsSave, PasswordIsStoredProtected)
{
    const QString password = QString::fromUtf8("сек рет=1");
    ASSERT_TRUE(store->load().ok());
    controls.setText(QStringLiteral("PasswordEdit"), password);
    ASSERT_TRUE(store->save().ok());
    const QString stored = writtenValue("Password");
    EXPECT_TRUE(IniValues::fromHexStrict(stored)) << "upper-case hex";
    EXPECT_EQ(stored, stored.toUpper());
    EXPECT_FALSE(readFile().contains(password.toUtf8()));
    EXPECT_FALSE(readFile().contains(Cp1251::encode(password)));

    ControlValues values;
    auto s = makeStore(values);
    ASSERT_TRUE(s->load().ok());
    EXPECT_EQ(s->settings().Password, password);
    EXPECT_EQ(values.text(QStringLiteral("PasswordEdit")), password);

    // Owner-only key.
    struct stat key { };
    ASSERT_EQ(::stat(QFile::encodeName(secrets.keyPath()).constData(), &key), 0);
    EXPECT_EQ(key.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(QStringLiteral("key"))).constData(), &key), 0);
    EXPECT_EQ(key.st_mode & 0777, 0700u);

    // Another user's key (a key of its own) does not open it: the sealed text is no
    // password (SettingsSave.SealedPasswordWhoseKeyIsGone...).
    QTemporaryDir otherDir;
    SecretBoxSodium other(otherDir.path());
    ControlValues foreign;
    SettingsStore f(foreign, other, path());
    ASSERT_TRUE(f.load().ok());
    EXPECT_TRUE(f.settings().Password.isEmpty());
    EXPECT_TRUE(f.settings().PasswordNotOpened);
}

// The key folder lost or replaced: the sealed password does not open. It is no password
// (the record and the field empty, so the person types it again, and the log-in knows
// why), the file keeps it while the field stays empty (a key brought back opens it), and
// a typed password is sealed with the new key and clears the state.
TEST_F(SettingsSave, SealedPasswordWhoseKeyIsGoneLoadsAsNoPasswordUntilOneIsTyped)
{
    const QString password = QStringLiteral("hunter2");
    ASSERT_TRUE(store->load().ok());
    controls.setText(QStringLiteral("EmailEdit"), QStringLiteral("me@example.org"));
    controls.setText(QStringLiteral("PasswordEdit"), password);
    ASSERT_TRUE(store->save().ok());
    const QString sealed = writtenValue("Password");
    EXPECT_FALSE(store->settings().PasswordNotOpened);
    const QByteArray oldKey = [this] {
        QFile key(secrets.keyPath());
        return key.open(QIODevice::ReadOnly) ? key.readAll() : QByteArray();
    }();
    ASSERT_EQ(oldKey.size(), 32);

    struct Case {
        const char *name;
        bool replaced; // a new key in the folder; else no key at all
    };
    for (const Case &c : { Case { "key lost", false }, Case { "key replaced", true } }) {
        SCOPED_TRACE(c.name);
        QTemporaryDir keys;
        const QString keyDir = keys.filePath(QStringLiteral("key"));
        if (c.replaced) {
            SecretBoxSodium made(keyDir);
            ASSERT_TRUE(made.protect("x", nullptr));
        }
        SecretBoxSodium box(keyDir);
        ControlValues values;
        SettingsStore s(values, box, path());
        ASSERT_TRUE(s.load().ok()) << "said at the log-in, not at the load";
        EXPECT_TRUE(s.settings().Password.isEmpty());
        EXPECT_TRUE(s.settings().PasswordNotOpened);
        EXPECT_TRUE(values.text(QStringLiteral("PasswordEdit")).isEmpty());
        EXPECT_EQ(s.settings().Email, QStringLiteral("me@example.org"));
        EXPECT_FALSE(s.hasUnsavedChanges());

        // A save with the field left empty keeps the sealed value as it stood.
        values.setChecked(QStringLiteral("QuestsEdit"), true);
        ASSERT_TRUE(s.save().ok());
        EXPECT_EQ(writtenValue("Password"), sealed);
        EXPECT_TRUE(s.settings().PasswordNotOpened);
        // The old key brought back opens it again.
        {
            QTemporaryDir back;
            const QString backDir = back.filePath(QStringLiteral("key"));
            ASSERT_TRUE(QDir().mkpath(backDir));
            QFile key(QDir(backDir).filePath(QStringLiteral("secret.key")));
            ASSERT_TRUE(key.open(QIODevice::WriteOnly));
            key.write(oldKey);
            key.close();
            SecretBoxSodium restored(backDir);
            ControlValues again;
            SettingsStore r(again, restored, path());
            ASSERT_TRUE(r.load().ok());
            EXPECT_EQ(r.settings().Password, password);
            EXPECT_FALSE(r.settings().PasswordNotOpened);
        }

        // The password typed again is sealed with the key in use.
        values.setText(QStringLiteral("PasswordEdit"), QStringLiteral("new one"));
        ASSERT_TRUE(s.save().ok());
        EXPECT_FALSE(s.settings().PasswordNotOpened);
        EXPECT_EQ(s.settings().Password, QStringLiteral("new one"));
        EXPECT_NE(writtenValue("Password"), sealed);
        ControlValues later;
        SettingsStore l(later, box, path());
        ASSERT_TRUE(l.load().ok());
        EXPECT_EQ(l.settings().Password, QStringLiteral("new one"));
        EXPECT_FALSE(l.settings().PasswordNotOpened);

        // Back to the first sealed value for the next case.
        writeFile("[]\r\nEmail=me@example.org\r\nPassword=" + sealed.toLatin1() + "\r\n");
    }
}

// Only the sealed form counts as sealed: plain passwords that happen to be hexadecimal,
// in lower case or shorter than any sealed value, are still plain passwords of an older
// file; an upper-case hex text of the sealed length that does not open is not.
TEST_F(SettingsSave, OnlyTheSealedFormThatDoesNotOpenIsTakenForALostKey)
{
    ASSERT_TRUE(store->load().ok());
    controls.setText(QStringLiteral("PasswordEdit"), QStringLiteral("p"));
    ASSERT_TRUE(store->save().ok());
    const QString shortestSealed = writtenValue("Password"); // a one-byte password
    ASSERT_EQ(shortestSealed.size(), 2 * (24 + 16 + 1));
    QString foreign = shortestSealed;
    foreign[0] = foreign[0] == u'0' ? u'1' : u'0'; // another nonce: does not open

    struct Case {
        const char *name;
        QString stored;
        bool notOpened;
    };
    const Case cases[] = {
        { "plain", QStringLiteral("hunter2"), false },
        { "short upper-case hex", QStringLiteral("ABCD"), false },
        { "upper-case hex one byte short", shortestSealed.left(shortestSealed.size() - 2),
            false },
        { "lower-case hex of the sealed length", foreign.toLower(), false },
        { "odd length", foreign + u'A', false },
        { "upper-case hex of the sealed length", foreign, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("[]\r\nPassword=" + c.stored.toLatin1() + "\r\n");
        ControlValues values;
        auto s = makeStore(values);
        ASSERT_TRUE(s->load().ok());
        EXPECT_EQ(s->settings().PasswordNotOpened, c.notOpened);
        EXPECT_EQ(s->settings().Password, c.notOpened ? QString() : c.stored);
        EXPECT_EQ(values.text(QStringLiteral("PasswordEdit")), s->settings().Password);
    }
    // A file without a password clears the state of the last load.
    writeFile("[]\r\nPassword=" + foreign.toLatin1() + "\r\n");
    ASSERT_TRUE(store->load().ok());
    ASSERT_TRUE(store->settings().PasswordNotOpened);
    writeFile("[]\r\nQuests=1\r\n");
    ASSERT_TRUE(store->load().ok());
    EXPECT_FALSE(store->settings().PasswordNotOpened);
}

TEST_F(SettingsSave, PlainPasswordFromAnOlderFileIsUsedThenProtected)
{
    // "ABCD" is the hard case: it is valid strict hex, so only the failed attempt to open it shows
    // that it is a plain password. The other two are not hex at all.
    for (const char *plain : { "hunter2", "ABCD", "abc def" }) {
        writeFile("[]\r\nPassword=" + QByteArray(plain) + "\r\n");
        ControlValues values;
        auto s = makeStore(values);
        ASSERT_TRUE(s->load().ok());
        EXPECT_EQ(s->settings().Password, plain);
        ASSERT_TRUE(s->save().ok());
        EXPECT_NE(writtenValue("Password"), plain);
        ControlValues again;
        auto r = makeStore(again);
        ASSERT_TRUE(r->load().ok());
        EXPECT_EQ(r->settings().Password, plain);
    }
    // An empty password is written empty.
    ASSERT_TRUE(store->load().ok());
    // Sealing an empty text would give a long hex value; the save skips that, so an empty value in
    // the file means that there is no password.
    controls.setText(QStringLiteral("PasswordEdit"), {});
    ASSERT_TRUE(store->save().ok());
    EXPECT_EQ(writtenValue("Password"), "");
}

TEST_F(SettingsSave, PasswordThatCannotBeProtectedIsNeverWrittenInTheClear)
{
    // The key's folder is a file: no key can be made.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    QFile(blocked).open(QIODevice::WriteOnly);
    SecretBoxSodium broken(blocked + QStringLiteral("/key"));
    SettingsStore s(controls, broken, path());
    // The load succeeds because there is no settings file yet and so no password to open.
    ASSERT_TRUE(s.load().ok());
    controls.setText(QStringLiteral("PasswordEdit"), QStringLiteral("hunter2"));
    const auto result = s.save();
    EXPECT_FALSE(result.ok());
    // The message may be shown, so the password must not appear in it either.
    EXPECT_FALSE(result.error.contains(QStringLiteral("hunter2")));
    // The save writes nothing at all, not even the other options without the password.
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_TRUE(s.hasUnsavedChanges());
}

TEST_F(SettingsSave, FileThatCannotBeCreatedReportsAndKeepsTheChange)
{
    // The file's folder is a regular file.
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    QFile(notAFolder).open(QIODevice::WriteOnly);
    const QString target = notAFolder + QStringLiteral("/Quor.ini");
    SettingsStore s(controls, secrets, target);
    // A path that leads through a regular file counts as a missing file, so the load gives the
    // defaults and no error.
    ASSERT_TRUE(s.load().ok());
    controls.setChecked(QStringLiteral("QuestsEdit"), true);
    // Would switch developer mode on if the save went on after the failed write; the last check
    // shows that it does not.
    controls.setLines(QStringLiteral("WhiteListNicks"), { "DeveloperMode" });
    const auto result = s.save();
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(target)))
        << result.error.toStdString();
    // The system's own reason must follow the fixed part of the message, so the whole must be
    // longer than that part.
    EXPECT_GT(
        result.error.size(), QStringLiteral("Cannot create file \"%1\". ").arg(target).size());
    EXPECT_TRUE(s.settings().Quests) << "the record holds the new values";
    EXPECT_TRUE(s.hasUnsavedChanges());
    EXPECT_FALSE(s.developerMode());
}

TEST_F(SettingsSave, ReadOnlyFileIsNotReplaced)
{
    runUnprivileged(dir.path(), [this] {
        ASSERT_TRUE(store->load().ok());
        ASSERT_TRUE(store->save().ok());
        const QByteArray before = readFile();
        // The folder stays writable, so replacing the file by renaming a new one over it would be
        // possible. The save must respect the file's own permission all the same.
        ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner));
        controls.setChecked(QStringLiteral("QuestsEdit"), true);
        const auto result = store->save();
        EXPECT_TRUE(
            result.error.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path())))
            << result.error.toStdString();
        EXPECT_EQ(readFile(), before);
        EXPECT_TRUE(store->hasUnsavedChanges());
    });
}

// A write that fails half-way (the file-size limit stands in for a full disk) leaves the
// old file whole and no temporary file behind.
TEST_F(SettingsSave, WriteThatFailsHalfWayLeavesTheOldFile)
{
    ASSERT_TRUE(store->load().ok());
    ASSERT_TRUE(store->save().ok());
    const QByteArray before = readFile();
    // Makes sure that the content is well above the 1024-byte limit set below, so the write is
    // bound to hit it.
    ASSERT_GT(before.size(), 2000);
    controls.setLines(QStringLiteral("OKListNotAttack"), QStringList(500, QStringLiteral("x")));

    struct rlimit old { };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, as it would on a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered. A process without privileges could not raise the hard limit
    // again afterwards.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto result = store->save();
    // Restored before any check, because the limit and the signal handler belong to the whole
    // process, later tests included.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Cannot create file")))
        << result.error.toStdString();
    EXPECT_EQ(readFile(), before);
    EXPECT_TRUE(store->hasUnsavedChanges());
    const QStringList left = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList({ "Quor.ini" }));
}

TEST_F(SettingsSave, UnreadableFileIsReportedAndNeverOverwritten)
{
    // A folder where the file should be: it exists and cannot be read.
    ASSERT_TRUE(QDir().mkpath(path()));
    const auto loaded = store->load();
    EXPECT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.error.contains(path()));
    // After a failed load the record holds the defaults, not leftovers or half-read values.
    EXPECT_EQ(store->settings().StopBombCarValue, 165);

    controls.setChecked(QStringLiteral("QuestsEdit"), true);
    EXPECT_FALSE(store->save().ok());
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_TRUE(store->settings().Quests) << "the record holds the new values";

    // Readable again later in the same run: still not replaced with this run's defaults.
    ASSERT_TRUE(QDir().rmdir(path()));
    writeFile("[]\r\nStopBombCarValue=7\r\n");
    // The store remembers that its load failed. Without that, this save would replace the 7 in the
    // file with the default 165, which the user never chose.
    const auto saved = store->save();
    EXPECT_FALSE(saved.ok());
    EXPECT_TRUE(saved.error.contains(path()));
    EXPECT_EQ(readFile(), "[]\r\nStopBombCarValue=7\r\n");
    EXPECT_TRUE(store->hasUnsavedChanges());

    // A load that reads it (the next start) lifts the refusal.
    ControlValues values;
    // The refusal belongs to the one store whose load failed; a new store on the same path reads
    // the file normally.
    auto next = makeStore(values);
    ASSERT_TRUE(next->load().ok());
    EXPECT_EQ(next->settings().StopBombCarValue, 7);
    ASSERT_TRUE(store->load().ok());
    EXPECT_TRUE(store->save().ok());
    // The successful load replaced the defaults with the file's values, so the save writes back 7
    // and not 165.
    EXPECT_EQ(writtenValue("StopBombCarValue"), "7");
}

// A file far beyond any real one is not read (its decoded copies would cost ten times its
// size): defaults for the run, the reason said, and no save replaces it.
TEST_F(SettingsSave, AFileFarBeyondAnyRealOneIsRefusedAndNeverOverwritten)
{
    QByteArray bytes = "[]\r\nQuests=1\r\n";
    const QByteArray filler = ';' + QByteArray(1021, 'x') + "\r\n";
    while (bytes.size() < 20 * 1024 * 1024)
        bytes += filler;
    writeFile(bytes);
    const auto loaded = store->load();
    EXPECT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.error.contains(path())) << loaded.error.toStdString();
    EXPECT_TRUE(loaded.error.contains(QStringLiteral("Файл слишком большой: 20.0 МБ, а файл "
                                                     "настроек не бывает больше 16 МБ.")))
        << loaded.error.toStdString();
    EXPECT_FALSE(store->settings().Quests) << "defaults after a refused load";

    controls.setChecked(QStringLiteral("QuestsEdit"), true);
    const auto saved = store->save();
    EXPECT_FALSE(saved.ok());
    EXPECT_TRUE(saved.error.contains(path()));
    EXPECT_TRUE(store->settings().Quests) << "the record holds the new values";
    EXPECT_TRUE(readFile() == bytes) << "the file was replaced";
}

// The saved file is the owner's only, whatever the old one's mode was.
TEST_F(SettingsSave, TheSavedFileIsTheOwnersOnly)
{
    const auto mode = [this] {
        struct stat status { };
        return ::stat(QFile::encodeName(path()).constData(), &status) == 0 ? status.st_mode & 07777
                                                                           : mode_t(07777);
    };
    ASSERT_TRUE(store->load().ok());
    ASSERT_TRUE(store->save().ok()); // a new file
    EXPECT_EQ(mode(), 0600u);
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0644), 0);
    controls.setChecked(QStringLiteral("QuestsEdit"), true);
    ASSERT_TRUE(store->save().ok());
    EXPECT_EQ(mode(), 0600u);
    EXPECT_EQ(writtenValue("Quests"), "1");
}

TEST_F(SettingsSave, UnreadablePermissionsAreReported)
{
    writeFile("[]\r\nQuests=1\r\n");
    runUnprivileged(dir.path(), [this] {
        // No permission at all: the file exists but cannot be opened, which must not be taken for
        // a missing file.
        ASSERT_TRUE(QFile::setPermissions(path(), {}));
        const auto loaded = store->load();
        EXPECT_FALSE(loaded.ok());
        EXPECT_TRUE(loaded.error.contains(path())) << loaded.error.toStdString();
        EXPECT_FALSE(store->settings().Quests) << "defaults after a failed load";
        controls.setChecked(QStringLiteral("QuestsEdit"), true);
        EXPECT_FALSE(store->save().ok());
        EXPECT_TRUE(store->settings().Quests) << "the record holds the new values";
        // Permission is given back so that the test itself can read the file and see that the
        // refused save left it alone.
        ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner));
        EXPECT_EQ(readFile(), "[]\r\nQuests=1\r\n");
    });
}

TEST(SettingsLocation, BesideTheExecutableOrInTheUserConfiguration)
{
    QTemporaryDir exe;
    QTemporaryDir config;
    EXPECT_EQ(
        settingsFilePath(exe.path(), config.path()), exe.filePath(QStringLiteral("Quor.ini")));
    // A folder that does not exist cannot be written to, so the choice falls to the configuration
    // folder.
    const QString missing = exe.filePath(QStringLiteral("no/such/folder"));
    EXPECT_EQ(
        settingsFilePath(missing, config.path()), config.filePath(QStringLiteral("Quor.ini")));
    runUnprivileged(exe.path(), [&] {
        // Read and search rights without write: the folder can be looked into, but no file can be
        // made there.
        ASSERT_TRUE(QFile::setPermissions(exe.path(), QFile::ReadOwner | QFile::ExeOwner));
        EXPECT_EQ(settingsFilePath(exe.path(), config.path()),
            config.filePath(QStringLiteral("Quor.ini")));
        QFile::setPermissions(exe.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // An installed program (under /usr) keeps it in the user's folder even when root could
    // write beside it; a Quor.ini put there by hand is still read.
    EXPECT_EQ(settingsFilePath(QStringLiteral("/usr/bin"), config.path()),
        config.filePath(QStringLiteral("Quor.ini")));
    // Folders deeper under /usr count as installed too. Both checks need a system without a
    // Quor.ini in these folders, since an existing one would be chosen.
    EXPECT_EQ(settingsFilePath(QStringLiteral("/usr/local/bin"), config.path()),
        config.filePath(QStringLiteral("Quor.ini")));
}

// A program folder that cannot be written but holds the user's Quor.ini: that file is
// read, and a save that cannot write it reports the error as for any read-only file
// (it is not silently replaced by defaults from another folder).
TEST(SettingsLocation, AnExistingFileInAReadOnlyFolderIsStillTheSettings)
{
    QTemporaryDir exe;
    QTemporaryDir config;
    const QString beside = exe.filePath(QStringLiteral("Quor.ini"));
    {
        // The inner scope closes the file, which puts its content on disk before the rights change
        // and the store reads it.
        QFile file(beside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[]\r\nQuests=1\r\n");
    }
    runUnprivileged(exe.path(), [&] {
        // Only the folder becomes read-only; the file keeps its own mode, and the save below must
        // fail all the same.
        ASSERT_TRUE(QFile::setPermissions(exe.path(), QFile::ReadOwner | QFile::ExeOwner));
        const QString path = settingsFilePath(exe.path(), config.path());
        EXPECT_EQ(path, beside);
        ControlValues controls;
        SecretBoxSodium secrets(config.filePath(QStringLiteral("key")));
        SettingsStore store(controls, secrets, path);
        EXPECT_TRUE(store.load().ok());
        EXPECT_TRUE(store.settings().Quests);
        // A real change, so the failed save has something to keep marked as unsaved.
        controls.setChecked(QStringLiteral("QuestsEdit"), false);
        const auto saved = store.save();
        EXPECT_TRUE(saved.error.startsWith(QStringLiteral("Cannot create file \"%1\"").arg(path)))
            << saved.error.toStdString();
        EXPECT_TRUE(store.hasUnsavedChanges());
        // Write permission is given back so that the temporary folder can be emptied and removed
        // at the end.
        QFile::setPermissions(exe.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
}

} // namespace
} // namespace quor::test
