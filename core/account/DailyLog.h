#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace quor {

// The history that lasts: every history line also goes, as one UTF-8 line
// "hh:mm:ss  #  message", to the file "YYYY-MM-DD.log" of its local date in the account's
// folder "logs". Line breaks inside a message become spaces; the password is masked as
// "***" (any non-empty one: the files must never hold it) in the message as given and
// again once its line breaks are spaces. The folder is made at the first line; a line
// that cannot be written is dropped, and the first such failure is told on standard
// error.
class DailyLog {
public:
    static constexpr int DefaultDays = 30;

    explicit DailyLog(QString folder = {});

    QString folder() const { return m_folder; }
    void setFolder(const QString &folder) { m_folder = folder; }
    void setSecret(const QString &secret) { m_secret = secret; }

    void write(const QString &message) { write(QDateTime::currentDateTime(), message); }
    void write(const QDateTime &when, const QString &message);

    // Removes the daily files dated more than `days` days before `today` (a file of
    // `today` minus `days` stays); `days` of 0 or less keeps every file. Only files named
    // like a daily file are touched.
    // Returns how many were removed.
    int removeOlderThan(const QDate &today, int days) const;

    static QString fileName(const QDate &date);
    // The date of a daily file's name ("YYYY-MM-DD.log"); nothing for any other name.
    static std::optional<QDate> dateOfFileName(const QString &name);
    // The text of one line as written (without the line end).
    QString line(const QDateTime &when, const QString &message) const;

private:
    QString m_folder;
    QString m_secret;
    bool m_failureTold = false;
};

} // namespace quor
