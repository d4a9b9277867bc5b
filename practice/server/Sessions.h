#pragma once

#include <map>
#include <optional>
#include <string>

namespace quor::practice {

// Log-in sessions: a random token in the "sid" cookie names the account it belongs to.
class Sessions {
public:
    static constexpr const char *cookieName = "sid";

    std::string open(size_t account);
    std::optional<size_t> find(const std::string &token) const;
    void close(const std::string &token) { m_accounts.erase(token); }
    void expireAll() { m_accounts.clear(); } // every player sees the login form again
    size_t count() const { return m_accounts.size(); }

private:
    std::map<std::string, size_t> m_accounts;
};

} // namespace quor::practice
