#pragma once

namespace quor {

// The program's memory holds the password (and the pages the engine renders): a crash
// must not leave it in a core file. Called first in both mains: the core size limit
// becomes 0 (soft and hard, inherited by the engine's helper processes, which keep it
// across their exec; a core pattern that pipes to a collector hands it the limit, and
// the collectors store nothing at 0). False when it could not be set.
bool forbidCoreDumps();

} // namespace quor
