/*
 * Builds one line per request with secret values masked, hands it to echo and keeps the newest
 * lines in a bounded queue.
 */
#include "server/RequestLog.h"

namespace quor::practice {

std::string RequestLog::redactQuery(const std::string &query)
{
    std::string out;
    size_t start = 0;
    // The <= gives a trailing "&" one more round with an empty pair, so "a=1&" comes back
    // unchanged.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string pair = query.substr(start, end - start);
        const size_t eq = pair.find('=');
        // Without an equals sign eq is npos and the key is the whole pair, which is then copied as
        // it stands.
        const std::string key = pair.substr(0, eq);
        if (!out.empty())
            out += '&';
        out += (eq != std::string::npos && (key == "password" || key == "token")) ? key + "=***"
                                                                                  : pair;
        start = end + 1;
    }
    return out;
}

void RequestLog::add(const std::string &method, const std::string &path, const std::string &query,
    int status, const std::string &note, const std::string &body)
{
    std::string line = method + " " + path;
    if (!query.empty())
        line += "?" + redactQuery(query);
    line += " " + std::to_string(status);
    if (!note.empty())
        line += " " + note;
    if (!body.empty())
        line += " body=" + redactQuery(body);
    // Must come before the push below, which moves the line away.
    if (echo)
        echo(line);
    m_lines.push_back(std::move(line));
    // One line is added per call, so dropping one is enough to stay within capacity.
    if (m_lines.size() > capacity)
        m_lines.pop_front();
}

std::string RequestLog::text() const
{
    std::string text;
    for (const std::string &line : m_lines)
        text += line + "\n";
    return text;
}

} // namespace quor::practice
