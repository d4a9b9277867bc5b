/*
 * Answers requests from a table of routes on the HTTP library's threads, while the test's thread
 * fills that table and reads what was recorded. One handler serves GET and POST: it stores a POST
 * body, copies the route and builds the answer from the copy. `m_mutex` guards the three maps and
 * is released before a delay, so a slow route does not block the others.
 */
#include "TestServer.h"

#include <httplib.h>

#include <chrono>

namespace quor::test {

TestServer::TestServer()
    : m_server(std::make_unique<httplib::Server>())
{
    const auto handle = [this](const httplib::Request &request, httplib::Response &response) {
        Route route;
        bool found = false;
        {
            std::lock_guard lock(m_mutex);
            if (request.method == "POST")
                m_posts[request.path].push_back(request.body);
            const auto it = m_routes.find(request.path);
            if (it != m_routes.end()) {
                route = it->second;
                found = true;
            }
        }
        if (route.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(route.delayMs));
        // Checked before `found`, so this path answers without being registered.
        if (request.path == "/echo-cookie") {
            response.set_content("<html><body><p id=cookie>" + request.get_header_value("Cookie")
                    + "</p></body></html>",
                "text/html; charset=utf-8");
        } else if (!found) {
            response.status = 404;
            response.set_content("<html><body>not found</body></html>", "text/html");
        } else if (!route.redirectTo.empty()) {
            // A redirect leaves before the cookie is set, so a route with both sends only the
            // redirect.
            response.set_redirect(route.redirectTo, 302);
        } else {
            if (!route.setCookie.empty())
                response.set_header("Set-Cookie", route.setCookie);
            response.set_header("Cache-Control", "no-store");
            response.status = route.status;
            if (route.held) {
                const std::string head = route.html.substr(0, route.html.rfind("</body>"));
                // The library calls this again as long as it returns true. The first call writes
                // the head; later ones send nothing and look at `m_ending` every 50 ms.
                response.set_chunked_content_provider(route.contentType,
                    [this, head, sent = false](size_t, httplib::DataSink &sink) mutable {
                        if (!sent) {
                            sent = true;
                            return sink.write(head.data(), head.size());
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                        return !m_ending.load(); // until the server ends
                    });
            } else if (!route.html.empty())
                response.set_content(route.html, route.contentType.c_str());
        }
        // The first lock ended before the delay, so the count takes its own. Unregistered paths
        // are counted too.
        std::lock_guard lock(m_mutex);
        ++m_served[request.path];
    };
    m_server->Get(".*", handle);
    m_server->Post(".*", handle);
    // Binding happens before the thread starts, so the port is known to url() as soon as the
    // constructor returns.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop before the thread listens would be lost and the destructor would wait for
    // ever: a server is running before it is used (or destroyed).
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestServer::~TestServer()
{
    // Set first, so that a held answer ends at its next check and its thread can finish before the
    // join.
    m_ending = true;
    m_server->stop();
    m_thread.join();
}

QString TestServer::url(const std::string &path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + QString::fromStdString(path);
}

void TestServer::route(const std::string &path, Route route)
{
    std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(route);
}

std::vector<std::string> TestServer::posts(const std::string &path) const
{
    // The result is a copy made under the lock, so the caller can read it while more requests
    // arrive.
    std::lock_guard lock(m_mutex);
    const auto it = m_posts.find(path);
    return it == m_posts.end() ? std::vector<std::string> {} : it->second;
}

int TestServer::served(const std::string &path) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_served.find(path);
    return it == m_served.end() ? 0 : it->second;
}

} // namespace quor::test
