#include "platform/NoCoreDumps.h"

#include <sys/resource.h>

namespace quor {

bool forbidCoreDumps()
{
    // Only the limit: a process made non-dumpable (PR_SET_DUMPABLE 0) keeps the engine's
    // sandbox from giving its renderers user namespaces of their own when the program
    // runs as an ordinary user, which would cost far more than it protects.
    const rlimit none { 0, 0 };
    return ::setrlimit(RLIMIT_CORE, &none) == 0;
}

} // namespace quor
