#pragma once

#include "BotHarness.h"
#include "FightPages.h"

#include <gtest/gtest.h>

namespace quor::test {

// The bot on the fake game, standing in the alleys: the alley page is served at the
// alley address (a test changes `alley` and calls showAlley() to change what the page
// shows without a navigation, as the game's own scripts would), and the hunting club's
// hand-over records that the gate let the character through to the fight flow.
class FightTest : public ::testing::Test {
protected:
    FightTest()
    {
        h.site.handle(FightPages::Alley, [this](const FakeSite::Request &) {
            return FakeSite::Page { FightPages::page(alley) };
        });
        h.bot().state().character.CharacterLevel = 7;
        h.bot().state().character.CharacterNick = QStringLiteral("Vasya");
        h.bot().fights().lists().setNow([this] { return now(); });
        // The fights alone: each test stubs the activities they hand over to.
        FightHandovers &to = h.bot().fights().handovers();
        to.StartPatrol = to.ResumePatrol = to.StartShift = to.WaitShiftEnd = nullptr;
    }

    QDateTime now() const
    {
        return QDateTime(QDate(2026, 12, 14), QTime(12, 0)).addMSecs(h.time.nowMs());
    }
    void showAlley() { h.game.show(FightPages::Alley); }
    // The gate opens into the fight flow: recorded, and the pass ends there.
    void stopAtTheFightFlow()
    {
        h.bot().fights().handovers().HuntingClub = [this] {
            ++fightFlows;
            return StepResult::NextPass;
        };
    }
    // A hand-over that records its name and ends the pass.
    FightHandovers::Activity record(const char *name)
    {
        return [this, name] {
            handovers << QString::fromLatin1(name);
            return StepResult::NextPass;
        };
    }
    bool posted(const QString &line) const { return h.op.history.contains(line); }

    BotHarness h;
    FightPages::Page alley;
    int fightFlows = 0;
    QStringList handovers;
};

} // namespace quor::test
