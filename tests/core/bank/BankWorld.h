#pragma once

#include "BotHarness.h"

#include <QString>
#include <QStringList>

namespace quor::test {

// The square's factory and the Arbat's bank and shop in the fake game, in the serialized
// form of the game's pages: the character page with money, ore, stars, white teeth and
// the bank's certificate; the factory's nano-workshop with its start form; the bank's
// ore form; the shop's certificate for stars or teeth. The pages record what the bot
// did with them, so a test runs a step and looks at the world afterwards.
class BankWorld {
public:
    explicit BankWorld(BotHarness &harness);

    int gold = 10000;
    int ore = 50;
    int level = 7;
    int stars = 0;
    int teeth = 0;
    bool certificate = false;
    bool workshopIdle = true; // the factory offers "Начать переработку — "

    int processingsStarted = 0;
    QStringList oreOrders; // the "ore" field of every purchase submitted
    QStringList certificatesBought; // "447", "449"

    // The character page as the pass's refresh leaves it.
    void showCharacterPage();
    QString characterPage() const;

    static QString url(const char *path);

private:
    QString frame(const QString &title, const QString &body) const;

    BotHarness &h;
};

} // namespace quor::test
