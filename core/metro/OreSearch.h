#pragma once

#include "context/BotContext.h"

#include <optional>

namespace quor {

class FightWaits;

class RatHunt;

// The way into the metro and the ore search: GoToMetro goes to the metro and either
// hunts rats (SearchRat, while the health suffices) or starts a search; WaitOreSearchEnd
// waits for the search's end, pauses, meets a rat as IfRat says, or digs when the chance
// shown is at least MinProcentForDigInMine (else leaves, or searches again while the
// page still shows the search's countdown title). After a dig it searches again until
// the page shows the plain metro title.
class OreSearch {
public:
    OreSearch(BotContext &ctx, FightWaits &waits, RatHunt &rats);

    StepResult GoToMetro();
    StepResult WaitOreSearchEnd();

    // The search's wait polls every 3 s.
    static constexpr double PollSeconds = 3;

private:
    enum class Next { SearchAgain, Done };

    // Polls until the search is over; a result when the wait ended the pass.
    std::optional<StepResult> waitForTheEnd();
    // The chance is read and the bot digs or leaves; SearchAgain when it clicked "Work".
    std::optional<Next> digOrLeave();
    // NotifyByFlag with FlagIfFinishedWorkOnMine.
    void notify(const QString &message) const;
    bool click(const QString &onclick);

    BotContext &m_ctx;
    FightWaits &m_waits;
    RatHunt &m_rats;
};

} // namespace quor
