/*
 * Decides on the character page which metro equipment is missing and affordable, then walks to the
 * shop and buys it. BuyMetroEquipment makes that choice once before leaving the page, and checks
 * the price again before each purchase against the money that buy has read in the meantime. Stop
 * during the walk or a purchase ends the run, and a finished round of shopping ends the pass.
 */
#include "metro/MetroEquipment.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "cycle/RunControl.h"
#include "reading/CharacterReader.h"
#include "settings/Settings.h"

namespace quor {

namespace {

const QString HasPick = QStringLiteral("Кирка</H2>");
const QString HasCounter = QStringLiteral("Счетчик Гейгера</H2>");
const QString HasHelmet = QStringLiteral("Шахтерская каска</H2>");

} // namespace

MetroEquipment::MetroEquipment(MetroParts parts)
    : m_parts(parts)
{ }

bool MetroEquipment::metroMayBeUsed() const
{
    const Settings &settings = m_parts.settings;
    return settings.GoToMineAfterFight || m_parts.run.runMode() == RunMode::MetroOnly
        || settings.GoToMineIfLowHPOrLevelMilitia;
}

bool MetroEquipment::pickAffordable() const
{
    const Character &character = m_parts.state.character;
    switch (m_parts.settings.BuyPickFor) {
    case 0:
        return character.Gold >= PickPriceInMoney;
    // Ore is compared here instead of money, so a pick can be within reach while Gold is 0.
    case 1:
        return character.Ore >= PickPriceInOre;
    default:
        return false;
    }
}

bool MetroEquipment::moneyAtLeast(int price) const
{
    return m_parts.state.character.Gold >= price;
}

bool MetroEquipment::buy(const QString &line, const QString &dataItem)
{
    m_parts.post(line);
    m_parts.actions.ClickOnDataItem(dataItem);
    if (m_parts.stopped())
        return false;
    // Read again after the click, because the price checks of the following items rely on these
    // values.
    m_parts.reader.GetGold();
    m_parts.reader.GetCrystals();
    return true;
}

StepResult MetroEquipment::BuyMetroEquipment()
{
    if (!metroMayBeUsed() || m_parts.state.character.CharacterLevel < LevelForMetro)
        return StepResult::GoOn;
    // Set before anything is known about the equipment, so the metro is allowed even when items
    // are missing and cannot be paid for.
    m_parts.state.MetroAllowed = true;

    const Settings &settings = m_parts.settings;
    // The three markers are looked up now because the character page is replaced on the way to the
    // shop. Each price is compared with the full purse, so all three can be true although the
    // money covers only one.
    const bool pick = !m_parts.pageHas(HasPick) && settings.BuyPick && pickAffordable();
    const bool counter
        = !m_parts.pageHas(HasCounter) && settings.BuyGlasses && moneyAtLeast(CounterPrice);
    const bool helmet
        = !m_parts.pageHas(HasHelmet) && settings.BuyHelmet && moneyAtLeast(HelmetPrice);
    if (!pick && !counter && !helmet)
        return StepResult::GoOn;

    m_parts.post(QStringLiteral("Покупаем снаряжение для метро"));
    // A copy, since pageText returns a reference and the click may change the text behind it.
    const QString characterPage = m_parts.pageText();
    m_parts.actions.ClickOnLink(QStringLiteral("square"));
    if (m_parts.stopped())
        return StepResult::EndOfRun;
    // A page without the way to the shop: nothing can be bought, and the pass goes on
    // from the character page as when nothing is missing (rather than ending every pass
    // here without a purchase).
    if (m_parts.pageText() == characterPage)
        return StepResult::GoOn;
    for (const QString &link : { QStringLiteral("shop"), QStringLiteral("other") }) {
        m_parts.actions.ClickOnLinkHREF(link);
        if (m_parts.stopped())
            return StepResult::EndOfRun;
    }
    // With 1800 coins both pick and counter are chosen above; once 1500 are spent, 300 remain and
    // the counter is left out.
    if (pick && pickAffordable()
        && !buy(QStringLiteral("Покупаем кирку"),
            settings.BuyPickFor == 0 ? QStringLiteral("70") : QStringLiteral("302")))
        return StepResult::EndOfRun;
    if (counter && moneyAtLeast(CounterPrice)
        && !buy(QStringLiteral("Покупаем счетчик гейгера"), QStringLiteral("69")))
        return StepResult::EndOfRun;
    if (helmet && moneyAtLeast(HelmetPrice)
        && !buy(QStringLiteral("Покупаем шахтерскую каску"), QStringLiteral("68")))
        return StepResult::EndOfRun;
    return m_parts.nextPass();
}

} // namespace quor
