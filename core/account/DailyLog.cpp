#include "account/DailyLog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>

namespace quor {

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
    const QDate date = QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString DailyLog::line(const QDateTime &when, const QString &message) const
{
    const auto mask = [this](QString &text) {
        if (!m_secret.isEmpty())
            text.replace(m_secret, QStringLiteral("***"));
    };
    // Masked before the line breaks become spaces (a password that holds a break) and
    // after (one with a space that a break between its parts spells).
    QString text = message;
    mask(text);
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    text = text.trimmed().replace(breaks, QStringLiteral(" "));
    mask(text);
    return when.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  #  ") + text;
}

void DailyLog::write(const QDateTime &when, const QString &message)
{
    if (m_folder.isEmpty())
        return;
    const QByteArray bytes = line(when, message).toUtf8() + '\n';
    QDir().mkpath(m_folder);
    QFile file(QDir(m_folder).filePath(fileName(when.date())));
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Append)
        && file.write(bytes) == bytes.size() && file.flush();
    if (!written && !m_failureTold) {
        m_failureTold = true;
        std::fprintf(stderr, "quor: cannot write the history file %s: %s\n",
            qPrintable(file.fileName()), qPrintable(file.errorString()));
    }
}

int DailyLog::removeOlderThan(const QDate &today, int days) const
{
    if (m_folder.isEmpty() || days <= 0)
        return 0;
    const QDate oldest = today.addDays(-days);
    QDir dir(m_folder);
    int removed = 0;
    const QStringList names = dir.entryList({ QStringLiteral("*.log") }, QDir::Files);
    for (const QString &name : names) {
        const std::optional<QDate> date = dateOfFileName(name);
        if (date && *date < oldest && dir.remove(name))
            ++removed;
    }
    return removed;
}

} // namespace quor
