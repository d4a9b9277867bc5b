/*
 * Keeps a list of routes and takes a request through one path: find the route, then branch on its
 * kind. Control and site routes return early; game pages go on through the page fault, the session
 * lookup, the player gates and the handler, and last through the faults that mark a finished page.
 * Requests that reach a control route stay out of the log, all others are logged with their final
 * status.
 */
#include "server/Router.h"

#include "server/GameState.h"
#include "server/Random.h"

namespace quor::practice {

void Router::add(
    RouteKind kind, const std::string &method, const std::string &path, PageHandler handler)
{
    const bool prefix = !path.empty() && path.back() == '*';
    m_routes.push_back({ kind, method, prefix ? path.substr(0, path.size() - 1) : path, prefix,
        std::move(handler) });
}

void Router::setFaultPage(std::function<Reply(FaultKind)> faultPage)
{
    m_faultPage = std::move(faultPage);
}

bool Router::isLoopback(const std::string &address)
{
    return address.rfind("127.", 0) == 0 || address == "::1" || address == "::ffff:127.0.0.1";
}

const Router::Route *Router::find(const Request &request) const
{
    // An exact path wins over a prefix; among prefixes the longest wins.
    const Route *best = nullptr;
    for (const Route &route : m_routes) {
        if (route.method != "*" && route.method != request.method)
            continue;
        if (!route.prefix && route.path == request.path)
            return &route;
        if (route.prefix && request.path.rfind(route.path, 0) == 0
            && (!best || route.path.size() > best->path.size()))
            best = &route;
    }
    return best;
}

Reply Router::control(const Route &route, PageContext &context) const
{
    const Request &request = context.request;
    if (!isLoopback(request.remoteAddr))
        return Reply::text("control is served to loopback only\n", 403);
    // The "token" parameter counts only if the request's own control token is empty.
    const std::string token
        = request.controlToken.empty() ? request.param("token") : request.controlToken;
    if (!sameSecret(token, m_controlToken))
        return Reply::text("wrong or missing control token\n", 403);
    return route.handler(context);
}

std::vector<std::string> Router::pagePaths() const
{
    std::vector<std::string> paths;
    for (const Route &route : m_routes) {
        if (route.kind != RouteKind::Control && !route.prefix && route.method != "POST")
            paths.push_back(route.path);
    }
    return paths;
}

void Router::addPlayerGate(PlayerGate gate)
{
    m_playerGates.push_back(std::move(gate));
}

Reply Router::playerPage(const Route &route, PageContext &context) const
{
    if (route.kind == RouteKind::PlayerPage) {
        // Gates run in the order they were added, and the first reply ends the search. dispatch()
        // has turned away requests without a player by now, so a gate for a player page finds
        // context.player set.
        for (const PlayerGate &gate : m_playerGates) {
            if (auto reply = gate(context))
                return std::move(*reply);
        }
    }
    return route.handler(context);
}

Reply Router::dispatch(const Request &request, GameState &state, HangGate &hangs) const
{
    state.catchUp();
    PageContext context { request, state, hangs, nullptr, std::nullopt, {} };
    const Route *route = find(request);
    if (!route) {
        Reply reply = Reply::text("not found\n", 404);
        state.log.add(request.method, request.path, request.query, reply.status, {}, request.body);
        return reply;
    }
    if (route->kind == RouteKind::Control)
        return control(*route, context);

    if (route->kind == RouteKind::Site) {
        Reply reply = route->handler(context);
        state.log.add(request.method, request.path, request.query, reply.status,
            reply.hang ? "fault=hang" : "", request.body);
        return reply;
    }

    // Taken before the session is read: neither a gate nor the handler runs for a replaced page.
    if (const auto fault = state.faults.takePageFault(); fault && m_faultPage) {
        Reply reply = m_faultPage(*fault);
        state.log.add(request.method, request.path, request.query, reply.status,
            std::string("fault=") + Faults::name(*fault), request.body);
        return reply;
    }

    context.redesigned = state.faults.active(FaultKind::Layout);
    context.sessionToken = request.cookie(Sessions::cookieName);
    context.playerIndex = state.sessions.find(context.sessionToken);
    // An index beyond the accounts counts as logged out, and index and player are cleared
    // together.
    if (context.playerIndex && *context.playerIndex < state.accounts.size())
        context.player = &state.accounts[*context.playerIndex];
    else
        context.playerIndex.reset();

    Reply reply = (route->kind == RouteKind::PlayerPage && !context.player)
        ? Reply::redirect("/")
        : playerPage(*route, context);

    std::string note;
    // Prefix test, so that a charset after "text/html" is accepted.
    const bool page = reply.status == 200 && reply.contentType.rfind("text/html", 0) == 0;
    // The handler has already run, so what it changed in the state stays even though the reply
    // hangs.
    if (page && state.faults.takeHang()) {
        reply.hang = true;
        note = "fault=hang";
    }
    // A redesigned page uses the fault up; a redirect or an error does not.
    if (page && context.redesigned && state.faults.takeLayout())
        note += std::string(note.empty() ? "" : " ") + "fault=layout";
    state.log.add(request.method, request.path, request.query, reply.status, note, request.body);
    return reply;
}

} // namespace quor::practice
