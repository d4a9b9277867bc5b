#pragma once

#include "DateTimeText.h"
#include "ServerAddresses.h"
#include "Settings.h"

#include <QObject>
#include <QString>

#include <optional>

namespace quor {

class ControlValues;
class IniDocument;
class SecretBox;
struct OptionSpec;

// The settings file, the Settings record and the notebook's "unsaved changes" state.
//
// load() and save() move values between the file, the record and the controls (a
// ControlValues store the window mirrors), by the option table. Any change of a control
// marks the settings as changed (the window enables "Сохранить изменения" while
// hasUnsavedChanges()); load and save clear the mark, and the cleaning of the dated
// lists that ends both may set it again.
//
// Protection of data: a save writes the file atomically; a save that fails or stops
// writes nothing and keeps the mark. When the file exists but could not be read at load,
// the record holds defaults and every save is refused (with a message) until a load reads
// the file (the next start), so that the user's file is never replaced by defaults; such a
// save still takes the controls' values into the record, as a save that cannot write does.
//
// The password is stored sealed (SecretBox, upper-case hex). A sealed value that does not
// open (the key was lost or replaced) loads as no password, with PasswordNotOpened set,
// and stays in the file until a new password is saved; any other value that does not open
// is a plain password of an older file.
class SettingsStore : public QObject {
    Q_OBJECT
public:
    // What a load or save reports to the person; `error` empty when all went well.
    struct [[nodiscard]] Result {
        QString error;
        // The object name of the control whose text stopped a save (empty: none did).
        QString control;
        bool ok() const { return error.isEmpty(); }
    };

    SettingsStore(
        ControlValues &controls, SecretBox &secrets, QString filePath, QObject *parent = nullptr);
    ~SettingsStore() override;

    const Settings &settings() const { return m_settings; }
    // The addresses of the section "[Server]" (keys Game, Maker, Partner, options of the
    // table shown in the group "Сервер"), without a trailing "/"; a missing or empty key
    // gives its placeholder from defaultServer(), which a save writes, so that the user
    // finds them. Updated by load and save; the bot keeps a reference.
    const ServerAddresses &server() const { return m_server; }
    static ServerAddresses defaultServer();
    // Addresses and an account for this program run only (the practice game): while one
    // is set, server() and the record's Email and Password are its own, whatever the
    // controls and the file hold. No control shows it and no save writes it — a save
    // writes what the controls hold — and it stays set after every load and save.
    struct SessionAccount {
        ServerAddresses server;
        QString email;
        QString password;
    };
    void setSessionAccount(const SessionAccount &account);
    bool hasSessionAccount() const { return m_session.has_value(); }
    // The addresses of the file and the controls, whatever the session account says.
    const ServerAddresses &savedServer() const { return m_savedServer; }
    // The largest settings file read (16 MiB). A real one stays far below: six 5 000-line
    // lists make 1.9 MiB (bench_settings, file_KiB). A larger one is treated as unreadable:
    // defaults for the run, and no save replaces it.
    static constexpr qint64 LargestFile = 16 * 1024 * 1024;
    // The reason shown for a file of `size` bytes beyond LargestFile.
    static QString tooLargeReason(qint64 size);
    QString filePath() const { return m_filePath; }
    bool developerMode() const { return m_settings.DeveloperMode; }

    bool hasUnsavedChanges() const { return m_unsaved; }
    // Marks the settings as changed, for edits outside the ControlValues store.
    void markChanged() { setUnsaved(true); }

    // The date-time formats of the dated lists (the user's locale by default).
    void setDateTimeText(const DateTimeText &dates) { m_dates = dates; }
    const DateTimeText &dateTimeText() const { return m_dates; }

    // Reads the file into the record and the controls, clears the changed mark, runs the
    // developer-mode check and cleans the dated lists. A missing file gives every default.
    Result load();
    // Takes the controls' values into the record and writes the file. On an error nothing
    // is written and the settings stay marked as changed; the error is the text to show.
    // Once every option is taken (also when the file then cannot be written), each number
    // box shows the number taken, so no box shows a text other than the value in effect;
    // a save that stops at a bad text leaves the boxes as they are.
    Result save();

    // Drops the bad lines of BlackListNicks, BlackListNicksWithCrystal and DopBlackList.
    void cleanDatedLists();
    // Switches developer mode on when WhiteListNicks has the line "DeveloperMode".
    void checkDeveloperMode();

signals:
    void unsavedChangesChanged(bool unsaved);
    // Load and save: the popup's stay interval (DelayStayPopupMsg × 1000 ms) and its
    // opacity (StartAlphaBlend, 0 ... 255).
    void popupSettingsApplied(int stayIntervalMs, int opacity);
    // Load: the audio file to hand to the player.
    void audioFileLoaded(const QString &fileName);
    void developerModeSwitchedOn();

private:
    static ServerAddresses serverFrom(const Settings &settings);
    Result loadFile();
    Result saveFile();
    // The record's addresses and account: the file's, or the session account's.
    void takeServer();
    enum class ReadOutcome { Read, Missing, Unreadable };
    ReadOutcome readFile(IniDocument &doc, QString *reason) const;
    void loadOption(const OptionSpec &option, const IniDocument &doc);
    // False when the save must stop at this option, with the message in *error.
    bool saveOption(const OptionSpec &option, IniDocument &doc, QString *error);
    void setNumber(const OptionSpec &option, qint32 fileValue, IniDocument &doc);
    // Once every option is taken: each number box shows the number the save wrote for it
    // (a substitute for bad text, the pair's other half, the low 8 bits, "31" for "$1F").
    void showSavedNumbers(const IniDocument &doc);
    void setUnsaved(bool unsaved);
    void emitPopupSettings();

    ControlValues &m_controls;
    SecretBox &m_secrets;
    QString m_filePath;
    Settings m_settings;
    ServerAddresses m_server = defaultServer();
    ServerAddresses m_savedServer = defaultServer();
    std::optional<SessionAccount> m_session;
    DateTimeText m_dates;
    bool m_unsaved = false;
    bool m_loadFailed = false;
    // The stored text of a sealed password that did not open (empty: none), written back
    // as it is while the password field stays empty.
    QString m_unopenedPassword;
};

} // namespace quor
