#pragma once

#include <string>

namespace quor::practice {

// A hexadecimal token of `bytes` random bytes from the system's random source, for
// session cookies and the control token.
std::string randomToken(int bytes = 16);

// Compares two secrets in time that does not depend on where they differ.
bool sameSecret(const std::string &a, const std::string &b);

} // namespace quor::practice
