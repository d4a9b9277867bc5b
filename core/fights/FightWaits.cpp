#include "fights/FightWaits.h"

#include "browser/PageDriver.h"
#include "platform/Rng.h"
#include "settings/Settings.h"

namespace quor {

namespace {

const QString TitleCountdownOver = QStringLiteral("<TITLE>[00:00:00]");
const QString RestMarker = QStringLiteral("Отдохните после драки:");
const QString ZeroTimer = QStringLiteral("00:00:00");
const QString PoliceWithoutCountdown = QStringLiteral("<TITLE>Милиция</TITLE>");
// The zero timer must start less than this many characters after the rest marker.
constexpr qsizetype RestTimerWindow = 120;

} // namespace

FightWaits::FightWaits(BotContext &ctx)
    : m_ctx(ctx)
{ }

bool RestTimerRunOut(const QString &text)
{
    const qsizetype rest = text.indexOf(RestMarker);
    if (rest < 0)
        return false;
    const qsizetype timer = text.indexOf(ZeroTimer, rest);
    return timer >= 0 && timer - rest < RestTimerWindow;
}

StepResult FightWaits::WaitForNextAttack()
{
    m_ctx.post(QStringLiteral("Ждем следующей возможности атаковать."));
    if (!m_ctx.pageHas(TitleCountdownOver)) {
        for (;;) {
            m_ctx.page.Delay(2);
            m_ctx.page.GetHTMLCode();
            if (m_ctx.stopped())
                return StepResult::EndOfRun;
            if (m_ctx.pageHas(TitleCountdownOver) || RestTimerRunOut(m_ctx.pageText()))
                break;
        }
    }
    m_ctx.post(QStringLiteral("Активирована задержка между нападениями."));
    const Settings &settings = m_ctx.settings;
    m_ctx.page.Delay(
        m_ctx.rng.uniform(settings.DelayForNextAttack, settings.DelayForNextAttackTo));
    if (m_ctx.stopped() || !RandomPause())
        return StepResult::EndOfRun;
    return StepResult::NextPass;
}

StepResult FightWaits::WaitForRelease()
{
    m_ctx.post(QStringLiteral("Ожидаем освобождения"));
    while (!m_ctx.pageHas(TitleCountdownOver)) {
        m_ctx.page.Delay(2);
        m_ctx.page.GetHTMLCode();
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
        if (m_ctx.pageHas(PoliceWithoutCountdown))
            break;
    }
    return StepResult::NextPass;
}

bool FightWaits::RandomPause()
{
    const Settings &settings = m_ctx.settings;
    if (!settings.RandomDelay)
        return !m_ctx.stopped();
    const int r = m_ctx.rng.uniform(1, 100);
    if (r <= settings.RandomDelayPercent) {
        // The upper bound is never drawn; equal (or crossed) bounds give the lower one.
        const int minutes = settings.RandomDelayFrom
            + m_ctx.rng.uniform(0, settings.RandomDelayTo - settings.RandomDelayFrom - 1);
        m_ctx.post(QStringLiteral("Активирована случайная задержка на %1 мин.").arg(minutes));
        m_ctx.page.Delay(minutes * 60.0);
    }
    return !m_ctx.stopped();
}

} // namespace quor
