/*
 * Waits by polling: each loop pauses two seconds, reloads the page and looks for text markers that
 * show a countdown has ended. Stop is tested after every reload and before the page is judged, and
 * a BoundedWait ends a loop whose marker does not turn up. The attack wait then adds a drawn delay
 * and the optional random pause, while the release wait hands control straight back to the next
 * pass. Results travel as StepResult values: EndOfRun for Stop, NextPass for a wait that finished,
 * or whatever giveUp returns.
 */
#include "fights/FightWaits.h"

#include "browser/PageDriver.h"
#include "context/BoundedWait.h"
#include "context/Waits.h"
#include "platform/Clock.h"
#include "platform/Rng.h"
#include "run/BotStatus.h"
#include "settings/Settings.h"

namespace quor {

namespace {

const QString TitleCountdownOver = QStringLiteral("<TITLE>[00:00:00]");
const QString RestMarker = QStringLiteral("Отдохните после драки:");
const QString ZeroTimer = QStringLiteral("00:00:00");
// The opening tag is part of this marker, so a title such as "[00:05:00] Милиция" does not match
// it, although it does match PoliceTitle below. The pair tells a running countdown from a finished
// one.
const QString PoliceWithoutCountdown = QStringLiteral("<TITLE>Милиция</TITLE>");
const QString PoliceTitle = QStringLiteral("Милиция</TITLE>");
const QString AlleyTitle = QStringLiteral("Закоулки</TITLE>");
// The zero timer must start less than this many characters after the rest marker.
constexpr qsizetype RestTimerWindow = 120;

} // namespace

FightWaits::FightWaits(BotContext &ctx)
    : m_ctx(ctx)
{ }

bool RestOver(const QString &text)
{
    // The title is required as well, because a page of another kind also lacks the rest marker and
    // would otherwise pass for a finished rest.
    return text.contains(AlleyTitle) && !text.contains(RestMarker);
}

bool RestTimerRunOut(const QString &text)
{
    const qsizetype rest = text.indexOf(RestMarker);
    if (rest < 0)
        return false;
    // The search starts at the marker, so a zero timer earlier on the page is ignored. The
    // distance counts from the marker's first character: its own 22 characters use up part of the
    // 120, and the timer may start at most 119 characters on.
    const qsizetype timer = text.indexOf(ZeroTimer, rest);
    return timer >= 0 && timer - rest < RestTimerWindow;
}

StepResult FightWaits::WaitForNextAttack()
{
    m_ctx.post(QStringLiteral("Ждем следующей возможности атаковать."));
    // A countdown already at zero skips the polling but not the delays below.
    if (!m_ctx.pageHas(TitleCountdownOver)) {
        BoundedWait wait(m_ctx, Waits::NextAttack);
        wait.expectEndFromTitle();
        for (;;) {
            m_ctx.page.Delay(2);
            m_ctx.page.GetHTMLCode();
            if (m_ctx.stopped())
                return StepResult::EndOfRun;
            const QString &text = m_ctx.pageText();
            if (m_ctx.pageHas(TitleCountdownOver) || RestTimerRunOut(text) || RestOver(text))
                break;
            wait.expectEndFromTitle();
            if (wait.overdue())
                return wait.giveUp();
        }
    }
    m_ctx.post(QStringLiteral("Активирована задержка между нападениями."));
    const Settings &settings = m_ctx.settings;
    m_ctx.page.Delay(m_ctx.rng.uniform(settings.DelayForNextAttack, settings.DelayForNextAttackTo));
    // RandomPause returns false for Stop alone; a pause that is switched off or not drawn still
    // returns true.
    if (m_ctx.stopped() || !RandomPause())
        return StepResult::EndOfRun;
    return StepResult::NextPass;
}

StepResult FightWaits::WaitForRelease()
{
    m_ctx.post(QStringLiteral("Ожидаем освобождения"));
    BoundedWait wait(m_ctx, Waits::Release);
    wait.expectEndFromTitle();
    // The title is tested before the first reload, so a countdown already at zero returns without
    // loading anything.
    while (!m_ctx.pageHas(TitleCountdownOver)) {
        m_ctx.page.Delay(2);
        m_ctx.page.GetHTMLCode();
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
        // The police page without its countdown, or no police page at all: free.
        if (m_ctx.pageHas(PoliceWithoutCountdown) || !m_ctx.pageHas(PoliceTitle))
            break;
        wait.expectEndFromTitle();
        if (wait.overdue())
            return wait.giveUp();
    }
    return StepResult::NextPass;
}

bool FightWaits::RandomPause()
{
    const Settings &settings = m_ctx.settings;
    if (!settings.RandomDelay)
        return !m_ctx.stopped();
    const int r = m_ctx.rng.uniform(1, 100);
    // The draw runs from 1 to 100, so 0 percent never pauses, 100 percent pauses each time, and 30
    // percent pauses on draws 1 to 30.
    if (r <= settings.RandomDelayPercent) {
        // The upper bound is never drawn; equal (or crossed) bounds give the lower one.
        const int minutes = settings.RandomDelayFrom
            + m_ctx.rng.uniform(0, settings.RandomDelayTo - settings.RandomDelayFrom - 1);
        // With bounds 5 and 10 the draw adds 0 to 4, giving 5 to 9 minutes.
        m_ctx.post(QStringLiteral("Активирована случайная задержка на %1 мин.").arg(minutes));
        const BotStatus::Activity before = m_ctx.status.activity();
        m_ctx.status.setActivity(QStringLiteral("Случайная задержка"));
        // The widening comes before the multiplication, since an int product would overflow from
        // 35792 minutes on.
        m_ctx.status.setExpectedEnd(m_ctx.clock.nowMs() + qint64(minutes) * 60000);
        m_ctx.page.Delay(minutes * 60.0);
        // The earlier activity comes back only while the label is still the one set here, so a
        // status set by someone else during the delay is kept.
        if (m_ctx.status.activity().label == QStringLiteral("Случайная задержка"))
            m_ctx.status.restore(before);
    }
    return !m_ctx.stopped();
}

} // namespace quor
