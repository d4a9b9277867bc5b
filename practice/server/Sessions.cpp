/*
 * Maps random tokens to account numbers; open() leaves an account's earlier tokens in place, so
 * one account can hold several sessions at once.
 */
#include "server/Sessions.h"

#include "server/Random.h"

namespace quor::practice {

std::string Sessions::open(size_t account)
{
    std::string token = randomToken();
    m_accounts[token] = account;
    return token;
}

std::optional<size_t> Sessions::find(const std::string &token) const
{
    if (token.empty())
        return std::nullopt;
    const auto it = m_accounts.find(token);
    if (it == m_accounts.end())
        return std::nullopt;
    return it->second;
}

} // namespace quor::practice
