/*
 * Buys ore at the bank with money above a reserve, or first obtains the certificate the bank asks
 * for. The step refreshes the amounts on hand, applies the entry conditions, and then lets the
 * certificate's presence in the page text choose between the two purchases. Both walk through the
 * same square and Arbat route and end the run if it was stopped on the way. A pass makes at most
 * one of the purchases, so ore follows a new certificate in a later pass at the earliest.
 */
#include "bank/OreBank.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "browser/PageDriver.h"
#include "reading/CharacterReader.h"
#include "settings/Settings.h"

namespace quor {

namespace {

const QString Certificate = QStringLiteral("item3-1.png");
// The script reads the ore field, so that field has to be filled before it runs.
const QString UpdateSum = QStringLiteral("bankUpdateRudaMoneySum(document.all(\"ore\").value)");

} // namespace

OreBank::OreBank(BotContext &ctx)
    : m_ctx(ctx)
{ }

qint64 OreBank::oreAmount(qint64 money, qint64 reserve)
{
    // Money 10000 with reserve 1000 gives 9000 / 750 = 12 units. Money 500 with the same reserve
    // gives -500 / 750 = 0.
    return (money - reserve) / OrePrice; // C++ division rounds toward zero
}

bool OreBank::mayEnter(int level, qint64 money, const Settings &settings)
{
    // The money test is strict: an amount equal to the limit does not open the bank.
    return level >= LevelNeeded && money > settings.AmountBuyRygInBank && settings.BuyRygInBank;
}

bool OreBank::mayPay(bool option, int onHand, int needed)
{
    // CurrencyNeeded is a floor under the user's limit: with needed 0, 3 on hand is refused and 4
    // is enough; with needed 10, it takes 10.
    return option && onHand >= CurrencyNeeded && onHand >= needed;
}

StepResult OreBank::step()
{
    m_ctx.reader.GetWhiteTooths();
    m_ctx.reader.GetStars();
    m_ctx.reader.GetGold();
    const Character &character = m_ctx.state.character;
    if (!mayEnter(character.CharacterLevel, character.Gold, m_ctx.settings))
        return StepResult::GoOn;
    // A pass that went on from another page (the trainer's) cannot see the certificate:
    // buying now could buy a second one, and the stars and teeth were not read. A later
    // pass decides.
    if (m_ctx.state.characterPageLeft)
        return StepResult::GoOn;
    if (!m_ctx.pageHas(Certificate))
        return buyCertificate();
    // The entry limit and the reserve are separate settings, so mayEnter does not ensure a
    // positive amount: limit 1000, reserve 2000 and money 1500 give 0.
    const qint64 amount = oreAmount(character.Gold, m_ctx.settings.AfterBuyRygInBankMinGold);
    if (amount <= 0)
        return StepResult::GoOn; // the reserve leaves nothing to buy ore with
    return buyOre(amount);
}

bool OreBank::goToArbat(const QString &place)
{
    ElementActions &actions = m_ctx.actions;
    actions.ClickOnLink(QStringLiteral("square"));
    if (m_ctx.stopped())
        return false;
    actions.ClickOnLinkHREF(QStringLiteral("/arbat"));
    if (m_ctx.stopped())
        return false;
    actions.ClickOnLinkHREF(place);
    return !m_ctx.stopped();
}

StepResult OreBank::buyOre(qint64 amount)
{
    m_ctx.post(QStringLiteral("Покупаем руду в банке: ") + QString::number(amount));
    if (!goToArbat(QStringLiteral("/bank")))
        return StepResult::EndOfRun;
    m_ctx.actions.WriteInField(QStringLiteral("ore"), QString::number(amount));
    m_ctx.page.execScript(UpdateSum); // a failing page script changes nothing
    m_ctx.page.Delay(2);
    m_ctx.actions.SubmitForm(QStringLiteral("/bank/buy-ore/"));
    // SubmitForm takes no copy of the page, so it is taken here.
    m_ctx.page.GetHTMLCode();
    m_ctx.page.Delay(3);
    return StepResult::NextPass;
}

StepResult OreBank::buyCertificate()
{
    const Settings &settings = m_ctx.settings;
    const Character &character = m_ctx.state.character;
    QString item;
    // Stars come first; teeth are considered only when the stars' option or amount fails.
    if (mayPay(settings.BuyCertificateBuyRygInBankStars, character.Stars,
            settings.BuyCertificateBuyRygInBankIfStarsMore)) {
        m_ctx.post(QStringLiteral("Покупка сертификата за звезды"));
        item = StarsItem;
    } else if (mayPay(settings.BuyCertificateBuyRygInBankTooths, character.WhiteTeeth,
                   settings.BuyCertificateBuyRygInBankIfToothsMore)) {
        m_ctx.post(QStringLiteral("Покупка сертификата за зубы"));
        item = TeethItem;
    } else {
        return StepResult::GoOn;
    }
    if (!goToArbat(QStringLiteral("/berezka")))
        return StepResult::EndOfRun;
    m_ctx.actions.ClickOnDataItem(item);
    return StepResult::NextPass;
}

} // namespace quor
