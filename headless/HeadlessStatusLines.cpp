/*
 * Turns changes of the bot's activity into history lines. A change only schedules a write; the
 * write reads whatever activity is current by then, drops those not meant for the history and
 * posts the rest.
 */
#include "HeadlessStatusLines.h"

#include "platform/Operator.h"

#include <QDateTime>
#include <QTimer>

namespace quor {

namespace {

bool sameActivity(const BotStatus::Activity &a, const BotStatus::Activity &b)
{
    return a.label == b.label && a.sinceMs == b.sinceMs && a.expectedEndMs == b.expectedEndMs
        && a.ceilingMs == b.ceilingMs;
}

} // namespace

HeadlessStatusLines::HeadlessStatusLines(const BotStatus &status, Operator &out, QObject *parent)
    : QObject(parent)
    , m_status(status)
    , m_out(out)
{
    connect(&m_status, &BotStatus::activityChanged, this, &HeadlessStatusLines::changed);
}

void HeadlessStatusLines::changed()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, &HeadlessStatusLines::write);
}

void HeadlessStatusLines::write()
{
    // Cleared before the early returns, so a change that is filtered out does not block the ones
    // after it.
    m_pending = false;
    const BotStatus::Activity &activity = m_status.activity();
    const bool shown = activity.isWait() || activity.label == BotStatus::Stopped
        || activity.label == BotStatus::WaitingForRestart;
    if (!shown || (m_written && sameActivity(*m_written, activity)))
        return;
    const QString line = Prefix + m_status.line(QDateTime::currentDateTime());
    // Different activities can still give the same text; nothing is posted then, and m_written
    // keeps the earlier activity.
    if (line == m_writtenLine)
        return;
    m_written = activity;
    m_writtenLine = line;
    m_out.postHistory(line);
}

} // namespace quor
