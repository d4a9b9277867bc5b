#pragma once

namespace quor::test {

// The child process of the SIGTERM test: opens `loginUrl` in a persistent profile kept in
// `profileDir`, sends itself SIGTERM once the page has loaded, and answers 0 when that
// ended the event loop and the browser and profile were deleted in order.
int runTermSignalChild(const char *profileDir, const char *loginUrl);

inline constexpr const char *kTermSignalChildFlag = "--term-signal-child";

} // namespace quor::test
