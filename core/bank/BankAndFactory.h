#pragma once

#include "bank/Factory.h"
#include "bank/OreBank.h"

namespace quor {

class PassLadder;

// Turning surplus money and ore into other goods: the factory's ore processing (slot 16)
// and the bank's ore purchase with its certificate (slot 19).
class BankAndFactory {
public:
    explicit BankAndFactory(BotContext &ctx);

    void addTo(PassLadder &ladder);
    void resetForRun() { m_factory.resetForRun(); }

    Factory &factory() { return m_factory; }
    OreBank &bank() { return m_bank; }

private:
    Factory m_factory;
    OreBank m_bank;
};

} // namespace quor
