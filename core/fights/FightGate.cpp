/*
 * Decides on the alley page whether the character may fight now. The checks run in a fixed order
 * and the first one that ends the pass hides the later ones; an empty result from all of them
 * opens the gate. They match markers in the loaded page and compare character values that the
 * reader has just refreshed, so the alley page must be loaded before AlleyChecks. The police step
 * leaves that page and has to load it again before it can open the gate.
 */
#include "fights/FightGate.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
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

FightGate::FightGate(FightParts parts, FightWaits &waits)
    : m_parts(parts)
    , m_waits(waits)
{ }

bool FightGate::clickAndGoOn(const QString &link)
{
    m_parts.actions.ClickOnLink(link);
    return !m_parts.stopped();
}

bool FightGate::EnterAlleys()
{
    return clickAndGoOn(QStringLiteral("alley"));
}

std::optional<StepResult> FightGate::AlleyChecks()
{
    if (m_parts.pageHas(PatrolRunning)) {
        if (m_parts.handovers.ResumePatrol)
            return m_parts.handOver(m_parts.handovers.ResumePatrol);
        // No patrol activity to follow it: the character cannot fight until the patrol
        // ends, and the bot cannot tell when that is.
        m_parts.post(QStringLiteral("Идет патрулирование"));
        m_parts.op.messageBox(QStringLiteral("Завершите все дела и запустите бота."));
        m_parts.stop();
        return StepResult::EndOfRun;
    }
    if (m_parts.pageHas(RestPeriod))
        return restPeriod();
    // Health comes before the police so that a character too weak to fight is dealt with while the
    // alley page is still loaded.
    if (auto ended = health())
        return ended;
    return police();
}

std::optional<StepResult> FightGate::restPeriod()
{
    const Settings &settings = m_parts.settings;
    const FightHandovers &to = m_parts.handovers;
    // The rest period always ends the pass: with a patrol, else the metro, else the wait. The
    // handover entry is tested too, because calling an empty std::function throws.
    if (settings.GoToDozor && m_parts.pageHas(PatrolOffered) && to.StartPatrol)
        return m_parts.handOver(to.StartPatrol);
    if (settings.GoToMineAfterFight && m_parts.state.MetroAllowed
        && m_parts.state.character.CharacterLevel >= LevelForMetro && to.GoToMetro)
        return m_parts.handOver(to.GoToMetro);
    return m_waits.WaitForNextAttack();
}

std::optional<StepResult> FightGate::fallback()
{
    const Settings &settings = m_parts.settings;
    const FightHandovers &to = m_parts.handovers;
    const Character &character = m_parts.state.character;
    // Gold is compared as last read, so both callers run GetGold first. The patrol marker is
    // looked for in the current page, which must be the alley page here.
    if (m_parts.pageHas(PatrolOffered) && character.Gold >= MoneyForPatrol
        && settings.GoToDozorIfLowHPOrLevelMilitia && to.StartPatrol)
        return m_parts.handOver(to.StartPatrol);
    if (character.CharacterLevel >= LevelForMetro && settings.GoToMineIfLowHPOrLevelMilitia
        && to.GoToMetro)
        return m_parts.handOver(to.GoToMetro);
    return std::nullopt;
}

std::optional<StepResult> FightGate::health()
{
    const Settings &settings = m_parts.settings;
    Character &character = m_parts.state.character;
    m_parts.reader.GetHP();
    // One percent of slack applies at the entry but not in the wait below: with a minimum of 50, a
    // character at 49 goes on to fight, while one at 48 waits until it reaches 50.
    if (character.HPPercent >= settings.MinPercentForFight - 1)
        return std::nullopt;

    m_parts.post(QStringLiteral("Слишком мало здоровья для нападения"));
    m_parts.reader.GetGold();
    if (auto ended = fallback())
        return ended;
    m_parts.post(QStringLiteral("Ждем восстановления здоровья"));
    // The character is held by reference, so the loop condition sees what GetHP reads from the
    // reloaded page in each round.
    while (character.HPPercent < settings.MinPercentForFight) {
        m_parts.page.Delay(HealthRecheckSeconds);
        m_parts.page.GetHTMLCode();
        if (m_parts.stopped())
            return StepResult::EndOfRun;
        m_parts.reader.GetHP();
        // A car raid can fall due during this long wait; it then takes the pass over without
        // waiting for full recovery.
        if (m_parts.state.carRaid.due())
            return m_parts.handOver(m_parts.state.carRaid.GoToBombCar);
    }
    return std::nullopt;
}

std::optional<StepResult> FightGate::police()
{
    const Settings &settings = m_parts.settings;
    Character &character = m_parts.state.character;
    CharacterReader &reader = m_parts.reader;
    reader.GetRozick();
    // A wanted level equal to the setting is still accepted: with 3, the police step starts at 4.
    if (character.Wanted <= settings.LevelMilitia || m_policeConnections)
        return std::nullopt;

    if (!clickAndGoOn(QStringLiteral("square")))
        return StepResult::EndOfRun;
    m_parts.actions.ClickOnLinkHREF(QStringLiteral("/police"));
    if (m_parts.stopped())
        return StepResult::EndOfRun;
    if (m_parts.pageHas(ConnectionsArranged)) {
        // The browser is on the police page now, so the pass ends instead of opening the gate.
        // With the flag set, the next pass skips this step and goes on from the alley page.
        m_policeConnections = true;
        return StepResult::NextPass;
    }
    if (settings.MilitiaBribe) {
        reader.GetGold();
        // The product is formed in 64 bits so that a large level cannot overflow int. At level 7
        // the bribe needs 350 coins: 349 is refused, 350 is enough. A refusal does not end the
        // step; the wanted level is judged again back in the alleys.
        if (qint64(character.Gold) < qint64(character.CharacterLevel) * BribePerLevel) {
            m_parts.post(QStringLiteral("Недостаточно монет для взятки"));
        } else {
            m_parts.post(QStringLiteral("Даем взятку"));
            m_parts.actions.ClickOnDiv(QStringLiteral("Fine"));
            if (m_parts.stopped())
                return StepResult::EndOfRun;
        }
    }
    if (!clickAndGoOn(QStringLiteral("alley")))
        return StepResult::EndOfRun;
    // A bribe changes both values, and both are used below: the wanted level for the decision, the
    // gold for the patrol's price in fallback.
    reader.GetGold();
    reader.GetRozick();
    // The bribe may have brought the wanted level down to what the options accept: then
    // nothing is "too high", and the character attacks.
    if (!settings.MilitiaNotAttack || character.Wanted <= settings.LevelMilitia)
        return std::nullopt;

    m_parts.post(QStringLiteral("Слишком высокий уровень розыска для нападения"));
    if (auto ended = fallback())
        return ended;
    m_parts.post(QStringLiteral("Ждем снижения уровня розыска"));
    while (character.Wanted > settings.LevelMilitia) {
        // Each round lasts 300 to 599 seconds. Entering the alleys again loads a new page, without
        // which GetRozick would read the old wanted level.
        m_parts.page.Delay(WantedRecheckSeconds + m_parts.rng.uniform(0, 299));
        if (m_parts.stopped() || !clickAndGoOn(QStringLiteral("alley")))
            return StepResult::EndOfRun;
        reader.GetRozick();
    }
    return std::nullopt;
}

} // namespace quor
