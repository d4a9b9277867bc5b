/*
 * Runs a practice server inside the test process and talks to it over HTTP. SetUp binds and starts
 * the server, then gives the browser its port; page requests pass through remember, which turns an
 * answer into a Page and updates the cookies that the next request sends. The control path goes
 * around those cookies and identifies itself with a token instead. The helpers set and value use
 * it to write and read the game's state while the browser's session stays untouched.
 */
#include "PracticeTestSupport.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace quor::practice::test {

Browser::Browser(int port)
    : m_client("127.0.0.1", port)
{
    // A server that is silent for 10 seconds makes the request fail, which a test sees as status
    // 0.
    m_client.set_read_timeout(10, 0);
}

httplib::Headers Browser::cookieHeader() const
{
    // Cookies are joined as "a=1; b=2". With none stored no Cookie header is sent at all, rather
    // than an empty one.
    std::string cookie;
    for (const auto &[name, value] : m_cookies)
        cookie += (cookie.empty() ? "" : "; ") + name + "=" + value;
    if (cookie.empty())
        return {};
    return { { "Cookie", cookie } };
}

Page Browser::remember(const httplib::Result &result)
{
    Page page;
    // A failed request yields a Page with status 0 and leaves the cookies as they were.
    if (!result)
        return page;
    page.status = result->status;
    page.body = result->body;
    page.location = result->get_header_value("Location");
    page.setCookie = result->get_header_value("Set-Cookie");
    if (!page.setCookie.empty()) {
        // Only the part before the first ";" is the cookie: "sid=abc; Path=/" stores abc under
        // sid. An empty value or Max-Age=0 is the server deleting it.
        const std::string pair = page.setCookie.substr(0, page.setCookie.find(';'));
        const size_t eq = pair.find('=');
        const std::string name = pair.substr(0, eq);
        const std::string value = pair.substr(eq + 1);
        if (value.empty() || contains(page.setCookie, "Max-Age=0"))
            m_cookies.erase(name);
        else
            m_cookies[name] = value;
    }
    return page;
}

Page Browser::get(const std::string &path)
{
    return remember(m_client.Get(path.c_str(), cookieHeader()));
}

Page Browser::post(const std::string &path, const httplib::Params &form)
{
    return remember(m_client.Post(path.c_str(), cookieHeader(), form));
}

Page Browser::open(const std::string &path)
{
    Page page = get(path);
    if (page.status == 303 || page.status == 302)
        page = get(page.location);
    return page;
}

Page Browser::logIn(const std::string &email, const std::string &password)
{
    Page page = post("/login", { { "email", email }, { "password", password } });
    // The session cookie arrives with the redirect and is stored by post, so the page fetched here
    // is already requested as the logged-in player.
    if (page.status == 303)
        page = get(page.location);
    return page;
}

Page Browser::control(const std::string &pathAndQuery)
{
    return controlWithToken(pathAndQuery, controlToken);
}

Page Browser::controlWithToken(const std::string &pathAndQuery, const std::string &token)
{
    httplib::Headers headers;
    // An empty token sends no header, which lets a test ask without any token.
    if (!token.empty())
        headers.emplace("X-Control-Token", token);
    Page page;
    if (const auto result = m_client.Get(("/__control/" + pathAndQuery).c_str(), headers)) {
        page.status = result->status;
        page.body = result->body;
    }
    return page;
}

PracticeTest::PracticeTest(ServerConfig config)
    : m_server(std::make_unique<PracticeServer>(GameState {}, std::move(config)))
{ }

ServerConfig PracticeTest::defaultConfig()
{
    // The server gets the same token that Browser::control sends; set and value depend on the two
    // being equal.
    ServerConfig config;
    config.controlToken = controlToken;
    config.threads = 8;
    return config;
}

void PracticeTest::SetUp()
{
    // Port 0 lets the system choose a free port, so the real number can be asked for only after
    // bind, which returns an empty string on success.
    ASSERT_EQ(m_server->bind("127.0.0.1", 0), "");
    m_server->start();
    m_browser = std::make_unique<Browser>(m_server->port());
}

void PracticeTest::TearDown()
{
    m_browser.reset();
    m_server->stop();
}

std::string encodedQuery(const std::string &query)
{
    static const char hex[] = "0123456789ABCDEF";
    const auto encoded = [](const std::string &text) {
        std::string out;
        for (const char c : text) {
            // Letters outside ASCII are negative where char is signed, which isalnum and the table
            // index below cannot take. Each byte is escaped by itself: К becomes %D0%9A.
            const auto u = static_cast<unsigned char>(c);
            if (std::isalnum(u) || std::string_view("-_.~,:").find(c) != std::string_view::npos) {
                out += c;
            } else {
                out += '%';
                out += hex[u >> 4];
                out += hex[u & 15];
            }
        }
        return out;
    };
    std::string out;
    size_t start = 0;
    // The "<=" gives an empty last pair its turn, so "a=1&" keeps its "&".
    while (start <= query.size()) {
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        const size_t eq = pair.find('=');
        out += (start ? "&" : "") + encoded(pair.substr(0, eq));
        if (eq != std::string::npos)
            out += "=" + encoded(pair.substr(eq + 1));
        start = end + 1;
    }
    return out;
}

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

void PracticeTest::set(const std::string &query)
{
    ASSERT_EQ(m_browser->control("state?" + encodedQuery(query)).status, 200) << query;
}

std::string PracticeTest::value(const std::string &key)
{
    // The added line break lets the first key be found like the others, while "hp" still does not
    // match inside "maxhp".
    const std::string state = "\n" + m_browser->control("state").body;
    const size_t at = state.find("\n" + key + "=");
    if (at == std::string::npos)
        return "(absent)";
    const size_t from = at + key.size() + 2;
    // If the last line has no line break, the count becomes huge and substr stops at the end of
    // the text.
    return state.substr(from, state.find('\n', from) - from);
}

} // namespace quor::practice::test
