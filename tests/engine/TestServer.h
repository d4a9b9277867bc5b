#pragma once

#include <QString>

#include <atomic>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace quor::test {

// An HTTP server on a free loopback port, on its own thread, for the engine tests.
// GET and POST of a registered path answer its page; every POST body is recorded.
class TestServer {
public:
    struct Route {
        std::string html;
        int delayMs = 0;
        std::string redirectTo; // a 302 to this path instead of a page
        std::string setCookie;
        int status = 200;
        std::string contentType = "text/html; charset=utf-8";
        // Sends the page up to "</body>" and then holds the answer open (a server that
        // hangs) until the server ends.
        bool held = false;
    };

    TestServer();
    ~TestServer();

    QString url(const std::string &path) const;
    void route(const std::string &path, Route route);
    void page(const std::string &path, std::string html)
    {
        Route r;
        r.html = std::move(html);
        route(path, std::move(r));
    }

    // Bodies of the POST requests received for a path, oldest first.
    std::vector<std::string> posts(const std::string &path) const;
    // How many requests for a path have been answered.
    int served(const std::string &path) const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<bool> m_ending { false };
    mutable std::mutex m_mutex;
    std::map<std::string, Route> m_routes;
    std::map<std::string, std::vector<std::string>> m_posts;
    std::map<std::string, int> m_served;
};

} // namespace quor::test
