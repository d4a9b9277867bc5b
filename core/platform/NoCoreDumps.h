#pragma once

namespace quor {

// The program's memory holds the password (and the pages the engine renders): a crash
// must not leave it in a core file. Called first in both mains: the core size limit
// becomes 0 (soft and hard, inherited by the engine's helper processes, which keep it
// across their exec) and the process is made non-dumpable (no core file either through a
// core pattern that pipes to a collector, and no other process of the user may attach
// to it or read its memory). False when one of them could not be set.
bool forbidCoreDumps();

} // namespace quor
