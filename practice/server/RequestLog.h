#pragma once

#include <deque>
#include <functional>
#include <string>

namespace quor::practice {

// The game's requests as the server saw them, newest last, for tests and demos:
// "GET /player/ 200", "GET / 502 fault=error502", and a form's body after "body=":
// "POST /alley/search/ 200 body=type=equal&do_search.x=31&do_search.y=9" (tests check
// the image buttons' positions there). Secrets never enter it: the values of "password"
// and "token" in a query or a body are replaced by "***".
class RequestLog {
public:
    static constexpr size_t capacity = 2000;

    void add(const std::string &method, const std::string &path, const std::string &query,
        int status, const std::string &note = {}, const std::string &body = {});
    std::string text() const; // one line per request
    void clear() { m_lines.clear(); }
    size_t size() const { return m_lines.size(); }

    static std::string redactQuery(const std::string &query);

    // Called with every new line as well (quor-practice --verbose prints them).
    std::function<void(const std::string &)> echo;

private:
    std::deque<std::string> m_lines;
};

} // namespace quor::practice
