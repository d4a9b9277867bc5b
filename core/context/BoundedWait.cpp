/*
 * Puts a ceiling on a polling wait and shows it in the status while the object lives. The
 * constructor fixes the deadline, the polling loop then refreshes the expected end from the page
 * and asks whether the deadline has passed, and giving up reports the wait and takes the error
 * road. The title helpers work on plain page text and serve both the countdown and the report.
 */
#include "context/BoundedWait.h"

#include "browser/PageDriver.h"
#include "context/BotContext.h"
#include "context/Waits.h"
#include "platform/Clock.h"
#include "platform/Operator.h"

namespace quor {

namespace {

const QString TitleStart = QStringLiteral("<TITLE>");
const QString TitleEnd = QStringLiteral("</TITLE>");
constexpr qsizetype LongestTitle = 200;

} // namespace

std::optional<qint64> titleCountdownSeconds(const QString &text)
{
    const qsizetype start = text.indexOf(TitleStart, 0, Qt::CaseInsensitive);
    if (start < 0)
        return std::nullopt;
    const QStringView rest = QStringView(text).mid(start + TitleStart.size());
    // [h+:mm:ss]
    if (!rest.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = rest.indexOf(u']');
    // The bracket must close by index 12, so at most 11 characters are parsed; [01:02:03] closes
    // at 9.
    if (close < 0 || close > 12)
        return std::nullopt;
    const QList<QStringView> parts = rest.mid(1, close - 1).split(u':');
    if (parts.size() != 3)
        return std::nullopt;
    qint64 seconds = 0;
    for (const QStringView part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok || value < 0 || part.isEmpty())
            return std::nullopt;
        // Base 60 from the left: 01:02:03 gives 1, then 62, then 3723. Minutes or seconds above 59
        // are not rejected.
        seconds = seconds * 60 + value;
    }
    return seconds;
}

QString pageTitle(const QString &text)
{
    const qsizetype start = text.indexOf(TitleStart, 0, Qt::CaseInsensitive);
    if (start < 0)
        return QString();
    const qsizetype from = start + TitleStart.size();
    const qsizetype end = text.indexOf(TitleEnd, from, Qt::CaseInsensitive);
    if (end < 0)
        return QString();
    return text.mid(from, std::min(end - from, LongestTitle)).trimmed();
}

BoundedWait::BoundedWait(BotContext &ctx, const WaitKind &kind)
    : m_ctx(ctx)
    , m_kind(kind)
    , m_before(ctx.status.activity())
    , m_ceilingMs(ctx.clock.nowMs() + kind.ceilingMs())
{
    // m_before was copied in the initialiser list, before this call replaces the activity that the
    // destructor restores.
    m_ctx.status.setActivity(kind.label, m_ceilingMs);
}

BoundedWait::~BoundedWait()
{
    // A wait that was given up leaves the restart's activity as it is.
    if (m_ctx.status.activity().label == m_kind.label)
        m_ctx.status.restore(m_before);
}

void BoundedWait::expectEndIn(std::optional<qint64> seconds)
{
    // Only the expected end moves with a new reading; the ceiling stays fixed, so a countdown that
    // keeps restarting cannot prolong the wait.
    m_ctx.status.setExpectedEnd(
        seconds ? std::optional<qint64>(m_ctx.clock.nowMs() + *seconds * 1000) : std::nullopt);
}

void BoundedWait::expectEndFromTitle()
{
    expectEndIn(titleCountdownSeconds(m_ctx.pageText()));
}

bool BoundedWait::overdue() const
{
    return m_ctx.clock.nowMs() >= m_ceilingMs;
}

StepResult BoundedWait::giveUp()
{
    const QString title = pageTitle(m_ctx.pageText());
    m_ctx.post(QStringLiteral("Ожидание «%1» длится дольше %2, страница «%3»: ожидание прервано.")
                   .arg(m_kind.label, spanText(m_kind.ceilingMs()),
                       title.isEmpty() ? QStringLiteral("без заголовка") : title));
    const int inRow = m_ctx.status.gaveUp(m_kind.label);
    // Equality rather than >=, so a count of 4 does not send the notice again.
    if (inRow == StallNoticeAfter) {
        const QString text = QStringLiteral("\r\rОжидание «%1» прервано %2 раза подряд")
                                 .arg(m_kind.label)
                                 .arg(inRow);
        m_ctx.op.popup(text);
        m_ctx.op.notice(QStringLiteral("stall"), text);
    }
    m_ctx.page.takeErrorRoad();
    return StepResult::EndOfRun;
}

} // namespace quor
