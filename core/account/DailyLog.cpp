/*
 * Writes history lines to one file per day and deletes old files. write() builds the text with
 * line(), stores it with append() and passes a failure to reportFailure(). The Operator's history
 * line about that failure comes back into write(), and m_reporting keeps this from going round
 * endlessly. m_failure remembers the current streak between calls, and m_written protects this
 * run's files from removeOlderThan().
 */
#include "account/DailyLog.h"

#include "account/OwnerOnly.h"
#include "platform/NotifyByFlag.h"
#include "platform/Operator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace quor {

namespace {

// Applied when open() creates the file; an existing file keeps its mode.
constexpr auto kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

DailyLog::DailyLog(QString folder)
    : m_folder(std::move(folder))
{ }

QString DailyLog::fileName(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
}

std::optional<QDate> DailyLog::dateOfFileName(const QString &name)
{
    static const QRegularExpression daily(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})\\.log$"));
    const QRegularExpressionMatch match = daily.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern checks only the shape: "2024-02-31.log" matches it but is no valid date.
    const QDate date = QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString DailyLog::line(const QDateTime &when, const QString &message) const
{
    const auto mask = [this](QString &text) {
        // Replacing an empty string would insert the stars around every character.
        if (!m_secret.isEmpty())
            text.replace(m_secret, QStringLiteral("***"));
    };
    // Masked before the line breaks become spaces (a password that holds a break) and
    // after (one with a space that a break between its parts spells).
    QString text = message;
    mask(text);
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    text = text.trimmed().replace(breaks, QStringLiteral(" "));
    // With the secret "a b", a message holding "a", a line break and "b" matches only now that the
    // break is a space.
    mask(text);
    return when.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  #  ") + text;
}

QString DailyLog::failureLine(const QString &file, const QString &reason)
{
    return QStringLiteral("История не записана в файл %1: %2. Бот продолжает работу; "
                          "строки истории не попадут в файл, пока запись не удастся.")
        .arg(file, reason);
}

QString DailyLog::failureNotice()
{
    return QStringLiteral("\r\rИстория не пишется в файл");
}

bool DailyLog::append(const QString &path, const QByteArray &bytes, QString *reason)
{
    if (!makeOwnerOnlyFolders(m_folder)) {
        *reason = QStringLiteral("не удалось создать папку %1").arg(m_folder);
        return false;
    }
    QFile file(path);
    // Unbuffered, so that a short write (a full disk) is seen here.
    if (!file.open(
            QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, kOwnerOnlyFile)) {
        *reason = file.errorString();
        return false;
    }
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        // A write may take only part of the bytes, and the loop goes on from done. Zero counts as
        // failure, or the loop might never end.
        if (n <= 0) {
            *reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                           : QStringLiteral("ошибка записи");
            return false;
        }
        done += n;
    }
    return true;
}

bool DailyLog::write(const QDateTime &when, const QString &message)
{
    // No folder means no log is kept, which counts as success.
    if (m_folder.isEmpty())
        return true;
    const QByteArray bytes = line(when, message).toUtf8() + '\n';
    const QString name = fileName(when.date());
    const QString path = QDir(m_folder).filePath(name);
    m_written.insert(name); // never removed by this run's cleaning, even if half written
    QString reason;
    if (append(path, bytes, &reason)) {
        // While a failure is being reported, a nested line that succeeds must not end the streak,
        // or the same reason would be posted again at the next failure.
        if (!m_reporting)
            m_failure.clear(); // the streak is over
        return true;
    }
    // The reason must not be empty, because an empty m_failure means that no streak is going on.
    reportFailure(path, reason.isEmpty() ? QStringLiteral("ошибка записи") : reason);
    return false;
}

void DailyLog::reportFailure(const QString &path, const QString &reason)
{
    // The history line of the failure comes back here through the Operator (and fails
    // again): it must not report itself.
    if (m_reporting)
        return;
    if (!m_operator) {
        if (!m_failureTold) {
            m_failureTold = true;
            std::fprintf(stderr, "quor: cannot write the history file %s: %s\n", qPrintable(path),
                qPrintable(reason));
        }
        return;
    }
    // Both are worked out before m_failure is overwritten. For failures with reasons A, A, B, a
    // history line is posted at the first and third, and the notice only at the first.
    const bool newReason = reason != m_failure;
    const bool newStreak = m_failure.isEmpty();
    m_failure = reason;
    m_reporting = true;
    if (newReason)
        m_operator->postHistory(failureLine(path, reason));
    if (newStreak)
        NotifyByFlag(*m_operator, 3, failureNotice());
    m_reporting = false;
}

int DailyLog::removeOlderThan(const QDate &today, int days) const
{
    if (m_folder.isEmpty() || days <= 0)
        return 0;
    QDir dir(m_folder);
    std::vector<std::pair<QDate, QString>> files;
    const QStringList names = dir.entryList({ QStringLiteral("*.log") }, QDir::Files);
    for (const QString &name : names) {
        if (const std::optional<QDate> date = dateOfFileName(name))
            files.emplace_back(*date, name);
    }
    // Newest first: the newest files are kept whatever the clock says today is.
    std::sort(
        files.begin(), files.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    // With today 2024-03-31 and 30 days, oldest is 2024-03-01. That day's file stays, and
    // 2024-02-29 may go once 31 newer files have been counted.
    const QDate oldest = today.addDays(-days);
    const qsizetype alwaysKept = qsizetype(days) + 1;
    qsizetype counted = 0;
    int removed = 0;
    for (const auto &[date, name] : files) {
        // Skipped before counting, so these files use up none of the kept places.
        if (date > today || m_written.contains(name))
            continue;
        if (counted < alwaysKept) {
            ++counted;
            continue;
        }
        // Both tests must agree: if the clock jumps a year ahead and only 20 files exist, none
        // reaches this line.
        if (date < oldest && dir.remove(name))
            ++removed;
    }
    return removed;
}

} // namespace quor
