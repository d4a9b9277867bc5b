#pragma once

namespace quor {

// Makes SIGTERM (and SIGINT, SIGHUP) end the program like a normal quit: the event loop
// returns, windows close, the browsers and their profile are deleted and the engine
// writes its cookies. Call once, after the application object exists.
void quitOnTermSignal();

} // namespace quor
