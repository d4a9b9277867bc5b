/*
 * Makes hexadecimal tokens and compares secrets without stopping at the first difference.
 */
#include "server/Random.h"

#include <random>

namespace quor::practice {

std::string randomToken(int bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::random_device source;
    std::string token;
    token.reserve(static_cast<size_t>(bytes) * 2);
    for (int i = 0; i < bytes; ++i) {
        // Each byte becomes two digits, high half first: 0x3f gives "3f", so 16 bytes make 32
        // characters.
        const unsigned byte = source() & 0xffu;
        token += digits[byte >> 4];
        token += digits[byte & 0xfu];
    }
    return token;
}

bool sameSecret(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    // Differing bits pile up in diff, so the loop runs its full length.
    for (size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace quor::practice
