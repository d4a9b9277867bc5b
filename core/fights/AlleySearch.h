#pragma once

#include "context/BotContext.h"
#include "fights/FightFlow.h"
#include "fights/OpponentProfile.h"

namespace quor {

class TargetLists;
struct FightHandovers;

class FightOutcome;

// The alley search: asks the game for an opponent, reads the offered profile, attacks a
// suitable one or asks for the next after a short pause. A fight that produced a result
// page goes to the fight outcome.
class AlleySearch {
public:
    AlleySearch(BotContext &ctx, TargetLists &lists, FightHandovers &handovers,
        FightOutcome &outcome);

    // The search form of the chosen kind, then CheckSearchResult.
    FightFlow SearchOpponent();
    // No money, busy with work, else OpponentLoop. Also after a search by name.
    FightFlow CheckSearchResult();
    // The part of CheckSearchResult for a character busy with work.
    FightFlow busyWithWork();
    FightFlow OpponentLoop();

    // Whether a page shows the patrol's captcha instead of a fight: every click that can
    // start a fight tests the page of the browser that clicked.
    static bool ShowsCaptcha(const QString &page);
    // The captcha notice by FlagIfCaptcha, "Вылезла капча." and Stop: the end of the run.
    // Every activity whose click met the captcha (the hunting club, the oil pipeline)
    // takes this one reaction.
    static FightFlow CaptchaReaction(const BotContext &ctx);
    FightFlow CaptchaReaction() { return CaptchaReaction(m_ctx); }
    // "Не удалось определить параметры противника", Stop, and the restart armed as after
    // an error page.
    FightFlow ProfileFailure();

    // The opponent of the last turn (the fight outcome's list rules use its nick).
    const OpponentProfile &opponent() const { return m_opponent; }

private:
    FightFlow attack();
    // Out of money: the fast-food job, or the end of the run.
    FightFlow noMoney();
    bool suitable();
    bool excluded();
    void postProfile() const;

    BotContext &m_ctx;
    TargetLists &m_lists;
    FightHandovers &m_handovers;
    FightOutcome &m_outcome;
    OpponentProfile m_opponent;
};

} // namespace quor
