#include "WindowOperator.h"

#include "AudioPlayer.h"
#include "HistoryView.h"
#include "MainWindow.h"
#include "PopupWindow.h"
#include "account/DailyLog.h"
#include "notify/Notice.h"
#include "platform/NotifyByFlag.h"

#include <QMessageBox>

namespace quor {

WindowOperator::WindowOperator(MainWindow &window, PopupWindow &popup, AudioPlayer &audio)
    : m_window(window)
    , m_popup(popup)
    , m_audio(audio)
{ }

void WindowOperator::postHistory(const QString &message)
{
    m_window.history()->post(message);
    if (m_log)
        m_log->write(message);
}

void WindowOperator::messageBox(const QString &text)
{
    notice(Notice::kindOfMessageBox(text), text);
    showMessage(text);
}

void WindowOperator::notice(const QString &kind, const QString &text)
{
    if (m_noticeHandler)
        m_noticeHandler(kind, text);
}

void WindowOperator::showMessage(const QString &text)
{
    // The history says why a run stopped: the box's text is a line of it (and of the
    // daily file) as well.
    postHistory(QStringLiteral("Сообщение: ") + text);
    if (m_messageHandler) {
        m_messageHandler(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, m_window.windowTitle(), text, QMessageBox::Ok, &m_window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void WindowOperator::popup(const QString &text)
{
    m_popup.showText(text);
}

void WindowOperator::playSound()
{
    m_audio.play();
}

void WindowOperator::setRunning(bool running)
{
    m_window.setRunning(running);
}

void WindowOperator::showTab(int index)
{
    m_window.showTab(index);
}

void WindowOperator::notifyByFlag(int flag, const QString &message)
{
    NotifyByFlag(*this, flag, message);
}

} // namespace quor
