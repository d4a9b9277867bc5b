/*
 * Buys a ticket at the shop when no free meeting is left and no ticket is held. step() reads the
 * page and the character's stars and teeth, asks mayBuy() about each currency, and lets goToShop()
 * click through to the shop. Its result tells the caller to go on, start the next pass after
 * buying, or end the run on a stop.
 */
#include "thimbles/MonyaTicket.h"

#include "BotState.h"
#include "browser/ElementActions.h"
#include "reading/CharacterReader.h"
#include "settings/Settings.h"

namespace quor {

MonyaTicket::MonyaTicket(BotContext &ctx, MonyaState &monya)
    : m_ctx(ctx)
    , m_monya(monya)
{ }

// The test for more than zero matters when the minimum is 0: with nothing on hand, the minimum
// alone would pass.
bool MonyaTicket::mayBuy(bool option, int onHand, int minimum)
{
    return option && onHand > 0 && onHand >= minimum;
}

// The stop is checked after every click, so no further link is followed once it is set; false
// means stopped.
bool MonyaTicket::goToShop()
{
    ElementActions &actions = m_ctx.actions;
    actions.ClickOnLink(QStringLiteral("square"));
    if (m_ctx.stopped())
        return false;
    actions.ClickOnLinkHREF(QStringLiteral("/arbat"));
    if (m_ctx.stopped())
        return false;
    actions.ClickOnLinkHREF(QStringLiteral("/berezka"));
    return !m_ctx.stopped();
}

StepResult MonyaTicket::step()
{
    BotContext &p = m_ctx;
    // A pass that went on from the trainer's page cannot see a ticket on it: buying now
    // could buy a second one. The last reading stands; a later pass decides.
    if (p.state.characterPageLeft)
        return StepResult::GoOn;
    m_monya.HasMonyaTicket = p.pageHas(QStringLiteral("item3-2.png"));
    if (m_monya.HasMonyaTicket)
        p.postDeveloper(QStringLiteral("$Есть билет к моне"));
    p.reader.GetWhiteTooths();
    p.reader.GetStars();
    const Character &character = p.state.character;
    const bool byStars = mayBuy(
        p.settings.BuyTicketsForMonyaStars, character.Stars, p.settings.MinStarsForBuyTicketMonya);
    const bool byTeeth = mayBuy(p.settings.BuyTicketsForMonyaWitheTeechs, character.WhiteTeeth,
        p.settings.MinTeechsForBuyTicketMonya);
    // MonyaAllowed means free meetings remain, so nothing is bought then.
    if (m_monya.MonyaAllowed || m_monya.HasMonyaTicket || !(byStars || byTeeth))
        return StepResult::GoOn;

    if (byStars) {
        p.post(QStringLiteral("Покупка билета к Моне за звезду"));
        if (!goToShop())
            return StepResult::EndOfRun;
        p.actions.ClickOnDataItem(QStringLiteral("448"));
    }
    if (byTeeth) {
        p.post(QStringLiteral("Покупка билета к Моне за зуб"));
        if (!goToShop())
            return StepResult::EndOfRun;
        p.actions.ClickOnDiv(QStringLiteral(" 446, '/shop/section"));
    }
    return StepResult::NextPass;
}

} // namespace quor
