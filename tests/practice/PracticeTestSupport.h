#pragma once

#include "server/PracticeServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <memory>
#include <string>

namespace quor::practice::test {

inline const std::string controlToken = "test-control-token";

// One answer as a test looks at it.
struct Page {
    int status = 0;
    std::string body;
    std::string location;
    std::string setCookie;
};

// An HTTP client that keeps the session cookie, as the browser would.
class Browser {
public:
    explicit Browser(int port);

    Page get(const std::string &path);
    Page post(const std::string &path, const httplib::Params &form);
    // GET, following a redirect (one level) as the browser does.
    Page open(const std::string &path);
    Page logIn(
        const std::string &email = "player@quor.test", const std::string &password = "practice");
    bool hasSession() const { return m_cookies.count("sid") > 0; }

    // A control path with the right token (or none / another one).
    Page control(const std::string &pathAndQuery);
    Page controlWithToken(const std::string &pathAndQuery, const std::string &token);

    httplib::Client &client() { return m_client; }

private:
    Page remember(const httplib::Result &result);
    httplib::Headers cookieHeader() const;

    httplib::Client m_client;
    std::map<std::string, std::string> m_cookies;
};

// A practice server on a free loopback port, with one browser.
class PracticeTest : public ::testing::Test {
protected:
    explicit PracticeTest(ServerConfig config = defaultConfig());
    void SetUp() override;
    void TearDown() override;

    static ServerConfig defaultConfig();

    // Sets state values through the control path ("key=value&key=value").
    void set(const std::string &query);
    // One value of the game's state as the control path describes it; "(absent)" when
    // the state has no such key.
    std::string value(const std::string &key);

    std::unique_ptr<PracticeServer> m_server;
    std::unique_ptr<Browser> m_browser;
};

bool contains(const std::string &text, const std::string &part);
// A query with its keys and values percent-encoded ("a=b c;d=e" → "a=b%20c%3Bd%3De"); the
// "&" between pairs and the first "=" of each stay.
std::string encodedQuery(const std::string &query);

} // namespace quor::practice::test
