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
    // The bot's own box keeps the bot until it is closed (Operator::messageBox): what
    // follows it — a schedule's close of the program, its next start command — waits for
    // the person to have read why the run stopped.
    show(text, Wait::UntilClosed);
}

void WindowOperator::notice(const QString &kind, const QString &text)
{
    if (m_noticeHandler)
        m_noticeHandler(kind, text);
}

void WindowOperator::showMessage(const QString &text)
{
    // The window's own message (a save that failed, a refused list entry) comes from what
    // the person did, maybe during a run: it must not hold the run's waits, which are
    // event loops below any loop a box would open.
    show(text, Wait::No);
}

void WindowOperator::show(const QString &text, Wait wait)
{
    // The history says why a run stopped: the box's text is a line of it (and of the
    // daily file) as well.
    postHistory(QStringLiteral("Сообщение: ") + text);
    if (m_messageHandler) {
        m_messageHandler(text);
        return;
    }
    if (wait == Wait::UntilClosed) {
        QMessageBox box(
            QMessageBox::NoIcon, m_window.windowTitle(), text, QMessageBox::Ok, &m_window);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    auto *box = new QMessageBox(
        QMessageBox::NoIcon, m_window.windowTitle(), text, QMessageBox::Ok, &m_window);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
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
