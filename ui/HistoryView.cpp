#include "HistoryView.h"

#include <QLocale>
#include <QTextCursor>
#include <QTime>

namespace quor {

HistoryView::HistoryView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Memo1"));
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
}

QString HistoryView::timeOfDay(const QTime &time)
{
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}

void HistoryView::post(const QString &message)
{
    QString text = message;
    // The bot never writes the password; this is a second guard. Even a one-character
    // password is masked: a garbled line costs less than a password shown.
    if (!m_secret.isEmpty())
        text.replace(m_secret, QStringLiteral("***"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString line = timeOfDay(QTime::currentTime()) + QStringLiteral("  #  ") + text;
    qInfo().noquote() << line;

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(document()->isEmpty() ? line : line + QLatin1Char('\n'));
}

QStringList HistoryView::lines() const
{
    return document()->isEmpty() ? QStringList() : toPlainText().split(QLatin1Char('\n'));
}

} // namespace quor
