#pragma once

#include "run/StepResult.h"

#include <functional>
#include <optional>

namespace quor {

struct BotContext;
struct WaitKind;

// The wait for the end of a search in the metro (for ore or for a rat): polls the page
// every `pollSeconds` until `over` says the search has ended (nothing is returned then),
// or a car raid is due (it runs; the next pass), or everything broke (the bot slips away;
// the next pass), or Stop (the end of the run), or the wait's ceiling has passed (given up).
std::optional<StepResult> waitForSearchEnd(
    BotContext &ctx, const WaitKind &kind, int pollSeconds, const std::function<bool()> &over);

} // namespace quor
