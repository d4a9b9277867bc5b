/*
 * Decides on the alley page whether the character may start a fight now. The checks run in a fixed
 * order, and the first one that returns a result ends the pass; nullopt from a check means going
 * on to the next, and from the last one that the gate is open. Health and wanted level share one
 * pattern: read the value, try the patrol or metro as a useful way to pass the time, else wait in
 * a bounded loop until the value is acceptable. The alley page must be loaded first, since the
 * checks search its text.
 */
#include "fights/FightGate.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "context/BoundedWait.h"
#include "context/Waits.h"
#include "fights/FightHandovers.h"
#include "fights/FightWaits.h"
#include "platform/Operator.h"
#include "platform/Rng.h"
#include "reading/CharacterReader.h"
#include "settings/Settings.h"

namespace quor {

namespace {

const QString PatrolRunning = QStringLiteral(">Улизнуть с патрулирования<");
const QString RestPeriod = QStringLiteral(">Отдохните после драки:");
const QString PatrolOffered = QStringLiteral(">10 минут</OPTION>");
const QString ConnectionsArranged = QStringLiteral("Связи налажены до");
constexpr int MoneyForPatrol = 10;
constexpr int LevelForMetro = 5;
constexpr int BribePerLevel = 50;
constexpr double HealthRecheckSeconds = 180;
constexpr int WantedRecheckSeconds = 300;

} // namespace

FightGate::FightGate(BotContext &ctx, FightHandovers &handovers, FightWaits &waits)
    : m_ctx(ctx)
    , m_handovers(handovers)
    , m_waits(waits)
{ }

// False means that Stop was found after the click; callers then return at once and leave the page
// unread.
bool FightGate::clickAndGoOn(const QString &link)
{
    m_ctx.actions.ClickOnLink(link);
    return !m_ctx.stopped();
}

bool FightGate::EnterAlleys()
{
    return clickAndGoOn(QStringLiteral("alley"));
}

std::optional<StepResult> FightGate::AlleyChecks()
{
    if (m_ctx.pageHas(PatrolRunning)) {
        if (m_handovers.ResumePatrol)
            return m_ctx.handOver(m_handovers.ResumePatrol);
        // No patrol activity to follow it: the character cannot fight until the patrol
        // ends, and the bot cannot tell when that is.
        m_ctx.post(QStringLiteral("Идет патрулирование"));
        m_ctx.op.messageBox(QStringLiteral("Завершите все дела и запустите бота."));
        m_ctx.stop();
        return StepResult::EndOfRun;
    }
    // A rest period ends the pass in each of its branches, so health and police are not looked at
    // while it lasts.
    if (m_ctx.pageHas(RestPeriod))
        return restPeriod();
    if (auto ended = health())
        return ended;
    return police();
}

// Prefers the patrol, then the metro, and otherwise waits for the next attack. An empty handover
// entry counts as a refusal and lets the next choice have its turn.
std::optional<StepResult> FightGate::restPeriod()
{
    const Settings &settings = m_ctx.settings;
    const FightHandovers &to = m_handovers;
    if (settings.GoToDozor && m_ctx.pageHas(PatrolOffered) && to.StartPatrol)
        return m_ctx.handOver(to.StartPatrol);
    if (settings.GoToMineAfterFight && m_ctx.state.MetroAllowed
        && m_ctx.state.character.CharacterLevel >= LevelForMetro && to.GoToMetro)
        return m_ctx.handOver(to.GoToMetro);
    return m_waits.WaitForNextAttack();
}

// Compares the stored gold with the patrol's price of 10 and does not read it itself, so callers
// refresh it with GetGold first. The patrol is tested on the page text, which therefore has to be
// the alley page.
std::optional<StepResult> FightGate::fallback()
{
    const Settings &settings = m_ctx.settings;
    const FightHandovers &to = m_handovers;
    const Character &character = m_ctx.state.character;
    if (m_ctx.pageHas(PatrolOffered) && character.Gold >= MoneyForPatrol
        && settings.GoToDozorIfLowHPOrLevelMilitia && to.StartPatrol)
        return m_ctx.handOver(to.StartPatrol);
    if (character.CharacterLevel >= LevelForMetro && settings.GoToMineIfLowHPOrLevelMilitia
        && to.GoToMetro)
        return m_ctx.handOver(to.GoToMetro);
    return std::nullopt;
}

std::optional<StepResult> FightGate::health()
{
    const Settings &settings = m_ctx.settings;
    Character &character = m_ctx.state.character;
    m_ctx.reader.GetHP();
    // The entry test is one point milder than the loop below: with a minimum of 50, health of 49
    // still opens the gate, while 48 starts a wait that lasts until 50.
    if (character.HPPercent >= settings.MinPercentForFight - 1)
        return std::nullopt;

    m_ctx.post(QStringLiteral("Слишком мало здоровья для нападения"));
    m_ctx.reader.GetGold();
    if (auto ended = fallback())
        return ended;
    m_ctx.post(QStringLiteral("Ждем восстановления здоровья"));
    BoundedWait wait(m_ctx, Waits::Health);
    while (character.HPPercent < settings.MinPercentForFight) {
        m_ctx.page.Delay(HealthRecheckSeconds);
        // Fetches the page text again without a click, so that GetHP below reads the health after
        // the delay and not the old value.
        m_ctx.page.GetHTMLCode();
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
        m_ctx.reader.GetHP();
        if (m_ctx.state.carRaid.due())
            return m_ctx.handOver(m_ctx.state.carRaid.GoToBombCar);
        // Health is tested once more beside the time limit, so a recovery seen on the last reading
        // opens the gate instead of giving up.
        if (wait.overdue() && character.HPPercent < settings.MinPercentForFight)
            return wait.giveUp();
    }
    return std::nullopt;
}

// Visits the police when the wanted level exceeds LevelMilitia, then returns to the alley to
// decide. With MilitiaNotAttack off, the character goes on to fight whatever the level is after
// the visit.
std::optional<StepResult> FightGate::police()
{
    const Settings &settings = m_ctx.settings;
    Character &character = m_ctx.state.character;
    CharacterReader &reader = m_ctx.reader;
    reader.GetRozick();
    if (character.Wanted <= settings.LevelMilitia || m_policeConnections)
        return std::nullopt;

    if (!clickAndGoOn(QStringLiteral("square")))
        return StepResult::EndOfRun;
    m_ctx.actions.ClickOnLinkHREF(QStringLiteral("/police"));
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    if (m_ctx.pageHas(ConnectionsArranged)) {
        m_policeConnections = true;
        // The browser stands on the police page here, so the pass ends instead of opening the gate
        // to a fight flow that needs the alley.
        return StepResult::NextPass;
    }
    if (settings.MilitiaBribe) {
        reader.GetGold();
        // The bribe is reckoned at 50 coins per level, so level 6 needs 300. Widening to 64 bits
        // before multiplying keeps the product from overflowing. Too little gold skips the bribe
        // but not the checks that follow.
        if (qint64(character.Gold) < qint64(character.CharacterLevel) * BribePerLevel) {
            m_ctx.post(QStringLiteral("Недостаточно монет для взятки"));
        } else {
            m_ctx.post(QStringLiteral("Даем взятку"));
            m_ctx.actions.ClickOnDiv(QStringLiteral("Fine"));
            if (m_ctx.stopped())
                return StepResult::EndOfRun;
        }
    }
    // Back to the alley before fallback, which looks for the patrol offer on that page, and before
    // the gate can open.
    if (!clickAndGoOn(QStringLiteral("alley")))
        return StepResult::EndOfRun;
    // Both values may have changed with the bribe: fallback compares the gold, and the test below
    // the wanted level.
    reader.GetGold();
    reader.GetRozick();
    // The bribe may have brought the wanted level down to what the options accept: then
    // nothing is "too high", and the character attacks.
    if (!settings.MilitiaNotAttack || character.Wanted <= settings.LevelMilitia)
        return std::nullopt;

    m_ctx.post(QStringLiteral("Слишком высокий уровень розыска для нападения"));
    if (auto ended = fallback())
        return ended;
    m_ctx.post(QStringLiteral("Ждем снижения уровня розыска"));
    BoundedWait wait(m_ctx, Waits::Wanted);
    while (character.Wanted > settings.LevelMilitia) {
        // The base of 300 seconds gets a random addition of up to 299, so the rechecks do not come
        // at a fixed interval; the click on "alley" then loads a fresh page for GetRozick.
        m_ctx.page.Delay(WantedRecheckSeconds + m_ctx.rng.uniform(0, 299));
        if (m_ctx.stopped() || !clickAndGoOn(QStringLiteral("alley")))
            return StepResult::EndOfRun;
        reader.GetRozick();
        if (wait.overdue() && character.Wanted > settings.LevelMilitia)
            return wait.giveUp();
    }
    return std::nullopt;
}

} // namespace quor
