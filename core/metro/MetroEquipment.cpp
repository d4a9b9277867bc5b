/*
 * Works out on the character page which equipment is missing, wanted and affordable, then walks to
 * the shop and buys it. The choice is made before the first click, because the markers are looked
 * up in the page currently loaded. Prices are tested again before each purchase, against the money
 * and ore that buy() has just read.
 */
#include "metro/MetroEquipment.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "reading/CharacterReader.h"
#include "run/RunControl.h"
#include "settings/Settings.h"

namespace quor {

namespace {

const QString HasPick = QStringLiteral("Кирка</H2>");
const QString HasCounter = QStringLiteral("Счетчик Гейгера</H2>");
const QString HasHelmet = QStringLiteral("Шахтерская каска</H2>");

} // namespace

MetroEquipment::MetroEquipment(BotContext &ctx)
    : m_ctx(ctx)
{ }

bool MetroEquipment::metroMayBeUsed() const
{
    const Settings &settings = m_ctx.settings;
    return settings.GoToMineAfterFight || m_ctx.run.runMode() == RunMode::MetroOnly
        || settings.GoToMineIfLowHPOrLevelMilitia;
}

bool MetroEquipment::pickAffordable() const
{
    const Character &character = m_ctx.state.character;
    switch (m_ctx.settings.BuyPickFor) {
    case 0:
        return character.Gold >= PickPriceInMoney;
    case 1:
        return character.Ore >= PickPriceInOre;
    default:
        return false;
    }
}

bool MetroEquipment::moneyAtLeast(int price) const
{
    return m_ctx.state.character.Gold >= price;
}

// False means stopped, and the caller then ends the run.
bool MetroEquipment::buy(const QString &line, const QString &dataItem)
{
    m_ctx.post(line);
    m_ctx.actions.ClickOnDataItem(dataItem);
    if (m_ctx.stopped())
        return false;
    m_ctx.reader.GetGold();
    m_ctx.reader.GetCrystals();
    return true;
}

StepResult MetroEquipment::BuyMetroEquipment()
{
    if (!metroMayBeUsed() || m_ctx.state.character.CharacterLevel < LevelForMetro)
        return StepResult::GoOn;
    // Set before anything is bought, so the metro is allowed even when equipment is missing or too
    // dear.
    m_ctx.state.MetroAllowed = true;

    const Settings &settings = m_ctx.settings;
    // Each item is tested alone against the same money. With 1800 coins and a pick paid in money,
    // all three can be true; after the pick 300 are left, and the later tests drop the counter and
    // the helmet.
    const bool pick = !m_ctx.pageHas(HasPick) && settings.BuyPick && pickAffordable();
    const bool counter
        = !m_ctx.pageHas(HasCounter) && settings.BuyGlasses && moneyAtLeast(CounterPrice);
    const bool helmet
        = !m_ctx.pageHas(HasHelmet) && settings.BuyHelmet && moneyAtLeast(HelmetPrice);
    if (!pick && !counter && !helmet)
        return StepResult::GoOn;

    m_ctx.post(QStringLiteral("Покупаем снаряжение для метро"));
    // Kept from before the click: the same text afterwards means that the link led nowhere.
    const QString characterPage = m_ctx.pageText();
    m_ctx.actions.ClickOnLink(QStringLiteral("square"));
    if (m_ctx.stopped())
        return StepResult::EndOfRun;
    // A page without the way to the shop: nothing can be bought, and the pass goes on
    // from the character page as when nothing is missing (rather than ending every pass
    // here without a purchase).
    if (m_ctx.pageText() == characterPage)
        return StepResult::GoOn;
    for (const QString &link : { QStringLiteral("shop"), QStringLiteral("other") }) {
        m_ctx.actions.ClickOnLinkHREF(link);
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
    }
    // The item number depends on the currency. pickAffordable() lets only 0 and 1 through, so the
    // second number is used for ore alone.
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
    return m_ctx.nextPass();
}

} // namespace quor
