/*
 * Turns the bot's messages into console lines: history, message boxes and popups all end in
 * write(), which formats with line(), prints, flushes and passes the message on to the daily log.
 * A message box is also sent out as a notice. The settings, log and handlers are optional and
 * checked before use.
 */
#include "HeadlessOperator.h"

#include "account/DailyLog.h"
#include "notify/Notice.h"
#include "settings/Settings.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace quor {

HeadlessOperator::HeadlessOperator(std::FILE *out)
    : m_out(out)
{ }

QString HeadlessOperator::timeOfDay()
{
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t')); // no time zone
    // Removing the zone letter can leave a space at the end, as in "h:mm:ss AP t".
    return locale.toString(QTime::currentTime(), format.trimmed());
}

QString HeadlessOperator::line(const QString &message) const
{
    QString text = message;
    // Masking precedes the folding below, which could change whitespace inside the password and
    // stop it from matching.
    if (m_settings && !m_settings->Password.isEmpty())
        text.replace(m_settings->Password, QStringLiteral("***"));
    // Takes the whitespace around a break too, so "a \r\n\r\n b" becomes "a b".
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    text = text.trimmed().replace(breaks, QStringLiteral(" "));
    return timeOfDay() + QStringLiteral("  #  ") + text;
}

void HeadlessOperator::write(const QString &message)
{
    const QByteArray bytes = line(message).toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), m_out);
    std::fflush(m_out);
    if (m_log)
        m_log->write(message);
}

void HeadlessOperator::postHistory(const QString &message)
{
    write(message);
}

void HeadlessOperator::messageBox(const QString &text)
{
    write(QStringLiteral("Сообщение: ") + text);
    notice(Notice::kindOfMessageBox(text), text);
}

void HeadlessOperator::notice(const QString &kind, const QString &text)
{
    if (m_noticeHandler)
        m_noticeHandler(kind, text);
}

void HeadlessOperator::popup(const QString &text)
{
    write(QStringLiteral("Оповещение: ") + text);
}

void HeadlessOperator::showTab(int index)
{
    // With no tabs to show, a request for tab 1 serves as the sign that a run has begun. The
    // handler may call Stop() before this returns.
    if (index == 1 && m_runStarted)
        m_runStarted();
}

} // namespace quor
