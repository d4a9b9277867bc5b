/*
 * Registers the factory as step 16 and the bank as step 19; the lambdas hold `this`, so the object
 * must outlive their use.
 */
#include "bank/BankAndFactory.h"

namespace quor {

BankAndFactory::BankAndFactory(CareParts parts, Rng &rng, Timers &timers)
    : m_factory(parts, rng, timers)
    , m_bank(parts)
{ }

void BankAndFactory::addTo(PassLadder &ladder)
{
    ladder.add(16, QStringLiteral("factory"), [this] { return m_factory.step(); });
    ladder.add(19, QStringLiteral("bank"), [this] { return m_bank.step(); });
}

} // namespace quor
