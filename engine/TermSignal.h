#pragma once

#include <functional>

namespace quor {

// Makes SIGTERM (and SIGINT, SIGHUP) end the program like a normal quit: the event loop
// returns, windows close, the browsers and their profile are deleted and the engine
// writes its cookies. Call once, after the application object exists.
void quitOnTermSignal();

// The same signals run `handler` instead, on the program's thread from the event loop
// (so it may do anything a slot may do, such as run the bot's Stop command). Call once,
// after the application object exists; the later of the two calls wins.
void onTermSignal(std::function<void()> handler);

} // namespace quor
