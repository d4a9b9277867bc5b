#pragma once

namespace quor {

// Prepares the engine for a bot: call once in main(), before the application object is
// made. The engine otherwise slows the timers of every page that is not on screen — the
// game browser behind another tab of the window, the hidden second browser — to one
// wake-up a second, and after five minutes to one a minute, which would stretch the
// game's own countdowns that the bot waits for. Keeps engine flags already set.
void prepareEngine();

// The same for the engine's tests and benchmarks: offscreen, and without the engine's
// sandbox, which cannot start as root (each only where not set already).
void prepareEngineOffscreen();

} // namespace quor
