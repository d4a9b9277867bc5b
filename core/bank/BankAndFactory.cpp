/*
 * Registers the factory and bank steps with the pass ladder; the lambdas capture this, so the
 * object must outlive their use.
 */
#include "bank/BankAndFactory.h"

namespace quor {

BankAndFactory::BankAndFactory(BotContext &ctx)
    : m_factory(ctx)
    , m_bank(ctx)
{ }

void BankAndFactory::addTo(PassLadder &ladder)
{
    ladder.add(
        16, QStringLiteral("factory"), [this] { return m_factory.step(); },
        QStringLiteral("Завод"));
    ladder.add(
        19, QStringLiteral("bank"), [this] { return m_bank.step(); }, QStringLiteral("Банк"));
}

} // namespace quor
