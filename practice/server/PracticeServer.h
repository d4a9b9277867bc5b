#pragma once

#include "server/GameState.h"
#include "server/HangGate.h"
#include "server/Router.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace quor::practice {

struct ServerConfig {
    std::string controlToken; // empty: a random one is made
    std::chrono::milliseconds hangCap { std::chrono::seconds(300) };
    int threads = 32; // a browser keeps several connections open, and hanging pages hold one
};

// The practice game server: cpp-httplib on loopback carrying the areas' pages over one
// shared game state. Used by main() and, in-process, by the tests.
class PracticeServer {
public:
    // `initial` is also the state /__control/reset returns to.
    explicit PracticeServer(GameState initial = {}, ServerConfig config = {});
    ~PracticeServer();
    PracticeServer(const PracticeServer &) = delete;
    PracticeServer &operator=(const PracticeServer &) = delete;

    static bool isAllowedHost(const std::string &host);

    // Binds to host:port; port 0 picks a free one. Only 127.0.0.1 ("localhost") is
    // accepted. Returns an error text, empty on success.
    std::string bind(const std::string &host, int port);
    int port() const { return m_port; }
    std::string baseUrl() const; // "http://127.0.0.1:PORT"
    const std::string &controlToken() const { return m_router.controlToken(); }
    std::vector<std::string> pagePaths() const { return m_router.pagePaths(); }

    void run(); // serves until stop(); blocks
    void start(); // serves on a background thread
    void stop(); // releases hanging pages and stops serving; safe to call twice

    // The game's state under its lock, for in-process tests.
    template <typename F> auto withState(F &&f)
    {
        std::lock_guard lock(m_mutex);
        return f(m_state);
    }
    HangGate &hangs() { return m_hangs; }

    // One request through the router under the lock (the transport's entry; tests too).
    Reply handle(const Request &request);

private:
    std::mutex m_mutex;
    GameState m_state;
    HangGate m_hangs;
    Router m_router;
    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    std::atomic<bool> m_listenEnded = false;
    int m_port = 0;
};

} // namespace quor::practice
