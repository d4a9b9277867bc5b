#pragma once

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

namespace quor {

class Operator;

// The history that lasts: every history line also goes, as one UTF-8 line
// "hh:mm:ss  #  message", to the file "YYYY-MM-DD.log" of its local date in the account's
// folder "logs". Line breaks inside a message become spaces; the password is masked as
// "***" (any non-empty one: the files must never hold it) in the message as given and
// again once its line breaks are spaces. The folder is made at the first line,
// owner-only (0700), and so is every file (0600): they hold the account's e-mail and the
// game's history.
//
// A line that cannot be written (a full or read-only disk) is dropped and the run goes
// on; the Operator given to setOperator() is told: a history line for every new reason
// (not at every line while it stays) and one notice per streak of failures ("История не
// пишется в файл", kind "log"), as a settings save that fails. Without an Operator the
// first failure goes to standard error.
class DailyLog {
public:
    static constexpr int DefaultDays = 30;

    explicit DailyLog(QString folder = {});

    QString folder() const { return m_folder; }
    void setFolder(const QString &folder) { m_folder = folder; }
    void setSecret(const QString &secret) { m_secret = secret; }
    void setOperator(Operator *op) { m_operator = op; }

    // False when the line could not be written.
    bool write(const QString &message) { return write(QDateTime::currentDateTime(), message); }
    bool write(const QDateTime &when, const QString &message);

    // Removes the daily files dated more than `days` days before `today` (a file of
    // `today` minus `days` stays); `days` of 0 or less keeps every file. Only files named
    // like a daily file are touched. A clock that jumped must not cost any history, so a
    // file is kept, whatever its date says, when it is
    //   - one of the newest `days` + 1 files (as many as the dates could keep: today's
    //     and the `days` before it), counted among those dated up to `today`;
    //   - dated after `today` (the clock went back, or was ahead when it was written);
    //   - written by this DailyLog (this run).
    // Returns how many were removed.
    int removeOlderThan(const QDate &today, int days) const;

    static QString fileName(const QDate &date);
    // The date of a daily file's name ("YYYY-MM-DD.log"); nothing for any other name.
    static std::optional<QDate> dateOfFileName(const QString &name);
    // The text of one line as written (without the line end).
    QString line(const QDateTime &when, const QString &message) const;

    // The history line and the notice of a failure (for tests and the docs).
    static QString failureLine(const QString &file, const QString &reason);
    static QString failureNotice();

private:
    bool append(const QString &path, const QByteArray &bytes, QString *reason);
    void reportFailure(const QString &path, const QString &reason);

    QString m_folder;
    QString m_secret;
    Operator *m_operator = nullptr;
    QSet<QString> m_written; // the names of the files this run wrote to
    QString m_failure; // the reason of the streak of failures going on; empty: none
    bool m_reporting = false;
    bool m_failureTold = false; // on standard error, without an Operator
};

} // namespace quor
