#pragma once

#include "context/BotContext.h"

#include <optional>

namespace quor {

// The rat hunt (RatHunt): searches the metro for a rat, waits for the search's end,
// attacks a rat whose level lies within SearchRatLevelFrom ... SearchRatLevelTo and
// leaves any other. A search that found nothing is repeated in the metro-only run;
// otherwise the bot leaves and the pass ends.
class RatHunt {
public:
    explicit RatHunt(BotContext &ctx);

    StepResult run();

    // The search's wait polls every 5 s.
    static constexpr double PollSeconds = 5;
    // After a rat has shown, the page's title is awaited before its level is read,
    // polling every second. A page that never shows the title is given up on after
    // this many polls (the level is then read from the page as it is), so the hunt
    // cannot hang there.
    static constexpr int TitlePolls = 120;

private:
    // Polls until the search is over; a result when the wait ended the pass.
    std::optional<StepResult> waitForTheEnd();
    // The rat is shown: its title awaited, its level read, attacked or left.
    bool meetRat();
    bool titleShown() const;
    bool click(const QString &onclick);

    BotContext &m_ctx;
};

} // namespace quor
