#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quor {

// One account's folder, given by "--dir DIR": everything of the account lives in it, so
// two accounts on one machine never share a cookie or a setting.
//
//   DIR/Quor.ini      the settings file
//   DIR/keys/         the password's key
//   DIR/browser/      the browser profile (cookies, the log-in)
//   DIR/logs/         the daily history files
//   DIR/quor.lock     held while a program runs on the folder
class AccountFolder {
public:
    explicit AccountFolder(const QString &dir);

    // The folder of the account without "--dir": the program's folder in the user's data
    // folder ("~/.local/share/quor" for the application name "quor", which both mains set
    // first): the browser profile ("browser/game"), the password's key and the lock.
    static QString defaultDir();

    QString dir() const { return m_dir; }
    QString settingsFile() const;
    QString keyDir() const;
    QString browserStorage() const;
    QString logsDir() const;
    QString lockFile() const;

    // Makes the folder when it is missing (owner-only, as it will hold the cookies and
    // the key; its parents as usual); false with the reason when it cannot be made.
    bool make(QString *error) const;

    // Takes "--dir DIR" (or "--dir=DIR") out of `arguments`. No such option: `dir` stays
    // empty. An option without a folder, or given twice: `error` tells what is wrong.
    struct Option {
        std::optional<QString> dir;
        QString error;
    };
    static Option takeOption(QStringList &arguments);

private:
    QString m_dir; // absolute, cleaned
};

} // namespace quor
