/*
 * Keeps the character and the pet supplied and healed in two steps that share one pattern. Each
 * step refreshes the figures through the reader, decides from the character page what is missing
 * and affordable, and then either buys or uses what is there, not both in one call. Buying leaves
 * the character page, so that branch ends the pass, while using goods lets it continue. Stop is
 * tested after the clicks that further work depends on.
 */
#include "healing/Healing.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "reading/CharacterReader.h"
#include "reading/ScanValue.h"
#include "settings/Settings.h"

namespace quor {

namespace {

// The goods as the character page shows an owned one (its picture), and the shops.
const QString Mixture = QStringLiteral("drugs4.png");
const QString Syrup = QStringLiteral("drugs5.png");
const QString Food50 = QStringLiteral("petfood1.png");
const QString Food100 = QStringLiteral("petfood2.png");
const QString Kiosk = QStringLiteral("Киоске");
const QString PetShop = QStringLiteral("Зоомагазине");

// The money (ore) a purchase needs on hand.
constexpr int MixturePrice = 100;
constexpr int SyrupPrice = 50;
constexpr int Food50Price = 5;
constexpr int Food100Price = 10;

} // namespace

Healing::Healing(BotContext &ctx)
    : m_ctx(ctx)
{ }

void Healing::addTo(PassLadder &ladder)
{
    ladder.add(
        9, QStringLiteral("healing"), [this] { return healingStep(); }, QStringLiteral("Лечение"));
    ladder.add(
        10, QStringLiteral("pet food"), [this] { return petStep(); },
        QStringLiteral("Корм питомца"));
}

StepResult Healing::healingStep()
{
    const Settings &settings = m_ctx.settings;
    // This is a reference, so each later reader call changes the values the tests below see.
    const Character &character = m_ctx.state.character;
    m_ctx.reader.GetHP();
    m_ctx.reader.GetGold();

    // Both purchases are decided before the click on the shop, because the test for the picture
    // needs the character page, which that click replaces.
    const bool buyMixture
        = settings.BuyHPBottles && !m_ctx.pageHas(Mixture) && character.Gold >= MixturePrice;
    const bool buySyrup
        = settings.BuyHPBottles && !m_ctx.pageHas(Syrup) && character.Gold >= SyrupPrice;
    if (buyMixture || buySyrup) {
        m_ctx.actions.ClickOnLink(Kiosk);
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
        // The syrup first: the mixture only if the money still covers it.
        if (buySyrup && character.Gold >= SyrupPrice) {
            m_ctx.post(QStringLiteral("Покупаем сироп"));
            m_ctx.actions.ClickOnDataItem(QStringLiteral("83"));
            // The money is read again so that the mixture is judged by what remains. With 120 on
            // hand both flags are set, but a syrup at 50 leaves 70, too little for the mixture's
            // 100; with 150 both are bought.
            m_ctx.reader.GetGold();
        }
        if (buyMixture && character.Gold >= MixturePrice) {
            m_ctx.post(QStringLiteral("Покупаем микстуру"));
            m_ctx.actions.ClickOnDataItem(QStringLiteral("51"));
        }
        // The browser now shows the shop, so the drinking tests below would look for pictures on
        // the wrong page.
        return StepResult::NextPass;
    }

    // The comparison is strict: with a limit of 50, health at 49 percent drinks and health at
    // exactly 50 does not.
    if (settings.DrinkHPBottle1 && settings.DrinkHPBottle1IfPercent > character.HPPercent
        && m_ctx.pageHas(Mixture)) {
        m_ctx.post(QStringLiteral("Выпиваем микстуру"));
        m_ctx.actions.ClickOnDataId(QStringLiteral("mikstura"));
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
        // The syrup is judged by the health after the mixture. With limits 50 and 70 and health at
        // 40, a mixture that lifts it to 80 leaves the syrup unused.
        m_ctx.reader.GetHP();
    }
    if (settings.DrinkHPBottle2 && settings.DrinkHPBottle2IfPercent > character.HPPercent
        && m_ctx.pageHas(Syrup)) {
        m_ctx.post(QStringLiteral("Выпиваем сироп"));
        m_ctx.actions.ClickOnDataId(QStringLiteral("sirop"));
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
    }
    return StepResult::GoOn;
}

StepResult Healing::petStep()
{
    const Settings &settings = m_ctx.settings;
    const Character &character = m_ctx.state.character;
    m_ctx.reader.GetAnimalHP();
    m_ctx.reader.GetCrystals();
    // Both feeding tests use the pet's health read here, also after the first food.
    const double petPercent = character.PetHPPercent;

    // The numbering runs against the sizes: UseForage2 and PercentForage2 belong to the +50% food,
    // UseForage1 and PercentForage1 to the +100% food.
    const bool buy50 = settings.BuyForage && !m_ctx.pageHas(Food50) && settings.UseForage2
        && character.Ore >= Food50Price;
    const bool buy100 = settings.BuyForage && !m_ctx.pageHas(Food100) && settings.UseForage1
        && character.Ore >= Food100Price;
    if (buy50 || buy100) {
        m_ctx.actions.ClickOnLink(PetShop);
        if (m_ctx.stopped())
            return StepResult::EndOfRun;
        if (buy50 && character.Ore >= Food50Price) {
            m_ctx.post(QStringLiteral("Покупаем корм +50%"));
            m_ctx.actions.ClickOnDataItem(QStringLiteral("49"));
            // With 12 ore both flags can be set, but once the first food has taken 5, the
            // remaining 7 no longer cover the 10 for the second.
            m_ctx.reader.GetCrystals();
        }
        if (buy100 && character.Ore >= Food100Price) {
            m_ctx.post(QStringLiteral("Покупаем корм +100%"));
            m_ctx.actions.ClickOnDataItem(QStringLiteral("50"));
        }
        return StepResult::NextPass;
    }

    // The feed call stands last in the condition, so it runs only when the food is enabled, needed
    // and owned, and its false means Stop. With the pet at 20 percent and limits of 50 and 60,
    // both foods are given in one step.
    if (settings.UseForage1 && settings.PercentForage1 > petPercent && m_ctx.pageHas(Food100)
        && !feed(Food100, QStringLiteral("Даем корм +100%")))
        return StepResult::EndOfRun;
    if (settings.UseForage2 && settings.PercentForage2 > petPercent && m_ctx.pageHas(Food50)
        && !feed(Food50, QStringLiteral("Даем корм +50%")))
        return StepResult::EndOfRun;
    return StepResult::GoOn;
}

QString Healing::foodIdentifier(const QString &pageText, const QString &picture)
{
    // For text such as "petfood1.png ... petFoodConfirm(731, ..." the result is "731". Starting at
    // the picture keeps the calls of foods listed earlier out of the search.
    return ScanValue(pageText, picture, u'(', 1, u',');
}

bool Healing::feed(const QString &picture, const QString &message)
{
    // The identifier is taken before the first click, since both the food's button and the
    // confirmation are found by it.
    const QString id = foodIdentifier(m_ctx.pageText(), picture);
    m_ctx.postDeveloper(QStringLiteral("$ID: ") + id);
    m_ctx.post(message);
    m_ctx.actions.ClickOnDiv(QStringLiteral("petFoodConfirm(") + id);
    if (m_ctx.stopped())
        return false;
    // The confirmation appears in answer to the click above, so the page text is fetched again
    // before that button is looked for.
    m_ctx.page.GetHTMLCode();
    // The confirmation button of the game's dialog.
    m_ctx.actions.ClickOnDiv(QStringLiteral("callbacks[1](this, {\"food\":") + id + u'}');
    return !m_ctx.stopped();
}

} // namespace quor
