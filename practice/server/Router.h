#pragma once

#include "server/Faults.h"
#include "server/Http.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quor::practice {

struct Account;
struct GameState;
class HangGate;

// What a page handler gets: the request, the world, and the logged-in player if the
// request carries a live session cookie.
struct PageContext {
    const Request &request;
    GameState &state;
    HangGate &hangs;
    Account *player = nullptr;
    std::optional<size_t> playerIndex;
    std::string sessionToken;
    // The fault "layout" is on: the areas render the page as a redesigned game would,
    // leaving every countdown out (the title's "[hh:mm:ss]", the countdown elements).
    bool redesigned = false;
};

using PageHandler = std::function<Reply(PageContext &)>;
// Stands before every player page: a reply of its own (the jail sends every page to the
// police) or nullopt to let the page be served.
using PlayerGate = std::function<std::optional<Reply>(PageContext &)>;

// How the router treats a route's requests.
enum class RouteKind {
    GamePage, // a page of the game: logged, subject to faults
    PlayerPage, // a game page that needs a session; without one, back to "/"
    Site, // the maker's and partner's sites, images, style, chat frames: logged only
    Control, // the control interface: loopback and the control token, not logged
};

// Maps requests to the areas' handlers and applies what is common to every page: the
// session, the faults switched on, the request log and the control token. The caller
// holds the game's lock around dispatch().
class Router {
public:
    explicit Router(std::string controlToken)
        : m_controlToken(std::move(controlToken))
    { }
    const std::string &controlToken() const { return m_controlToken; }

    // `method` is "GET", "POST" or "*" (both); a path ending in "*" matches as a prefix.
    void add(
        RouteKind kind, const std::string &method, const std::string &path, PageHandler handler);
    // The page that replaces a game page while an error or the chat fault is on.
    void setFaultPage(std::function<Reply(FaultKind)> faultPage);
    void addPlayerGate(PlayerGate gate);

    Reply dispatch(const Request &request, GameState &state, HangGate &hangs) const;

    static bool isLoopback(const std::string &address);
    // The paths of every page a browser can ask for by address: the routes taking GET
    // that are no prefix and no control.
    std::vector<std::string> pagePaths() const;

private:
    struct Route {
        RouteKind kind;
        std::string method;
        std::string path;
        bool prefix;
        PageHandler handler;
    };
    const Route *find(const Request &request) const;
    Reply control(const Route &route, PageContext &context) const;
    Reply playerPage(const Route &route, PageContext &context) const;

    std::string m_controlToken;
    std::vector<Route> m_routes;
    std::function<Reply(FaultKind)> m_faultPage;
    std::vector<PlayerGate> m_playerGates;
};

} // namespace quor::practice
