// The control interface for tests and demos, under "/__control/". The router serves it to
// loopback only and only with the control token (header "X-Control-Token" or the query
// parameter "token"), so a page script in the browser cannot switch anything. GET and
// POST both work; every answer is plain text.

#include "areas/Areas.h"
#include "server/GameState.h"
#include "server/HangGate.h"
#include "server/Router.h"

namespace quor::practice {

namespace {

// Lets a test read and change the running practice game through plain requests. Each path is bound
// to a small handler that works on the shared game state or on the gate holding the hanging pages.
// Values go as key and text through the state's own apply, where a non-empty return is the error
// message. This text is both the index page and the tail of the answer to an unknown path.
const char *help = R"(Control paths (header X-Control-Token: TOKEN, or ?token=TOKEN):
/__control/state                      the game's state as key=value lines
/__control/state?level=4&money=500    set values (keys as in the scenario file; encode
                                      "=" and ";" inside a value: %3D, %3B)
/__control/fault?kind=KIND&count=N    switch a fault on for the next N game pages
                                      (no count: until cleared). KIND: error500 error502
                                      error503 error504 nointernet errorbody chat hang
                                      badlogin (N log-ins) makerhang (N maker's pages)
                                      layout (the game redesigned: the patrol, the rest
                                      after a fight, the shift, the metro's search and
                                      the jail run, but their pages show no countdown)
/__control/clear[?kind=KIND]          switch faults off and let hanging pages finish
/__control/expire                     drop every session: the login form comes back
/__control/version?old=1              the maker's page asks for a new version (old=0: not)
/__control/speed?factor=60            game time runs 60 times faster than real time
/__control/reset                      back to the state the server started with
/__control/log[?clear=1]              the game's requests seen so far, one per line
/__control/hanging                    how many pages hang now
)";

Reply ok(const std::string &text = "ok")
{
    return Reply::text(text + "\n");
}

// A refused request gets status 400, so a script can tell failure without reading the text.
Reply bad(const std::string &text)
{
    return Reply::text(text + "\n", 400);
}

Reply state(PageContext &context)
{
    for (const auto &[key, value] : context.request.params) {
        // The token may arrive as a query parameter and is no state key, so it must not reach
        // apply.
        if (key == "token")
            continue;
        // Parameters take effect one by one and the first error ends the loop, so those before it
        // stay applied: level=4 followed by a bad key answers 400 with the level already set.
        const std::string error = context.state.apply(key, value);
        if (!error.empty())
            return bad(error);
    }
    return Reply::text(context.state.describe());
}

Reply fault(PageContext &context)
{
    const Request &request = context.request;
    std::string value = request.param("kind");
    if (value.empty())
        return bad("kind is missing");
    // The count travels behind a colon in the same value: kind=chat and count=3 become "chat:3",
    // and without a count just "chat".
    if (request.has("count"))
        value += ":" + request.param("count");
    const std::string error = context.state.apply("fault", value);
    return error.empty() ? ok() : bad(error);
}

Reply clear(PageContext &context)
{
    const Request &request = context.request;
    if (request.has("kind")) {
        const auto kind = Faults::parse(request.param("kind"));
        if (!kind)
            return bad("unknown fault kind: " + request.param("kind"));
        context.state.faults.clear(*kind);
    } else {
        context.state.faults.clearAll();
    }
    // Every hanging page is let go, even when the kind cleared was another one; an unknown kind
    // has returned above and releases nothing.
    context.hangs.releaseAll();
    return ok();
}

// A control path that sets one state key from one query parameter.
PageHandler setter(std::string key, std::string param)
{
    // The lambda owns its key and parameter name, because it is called after setter has returned.
    // Only an absent parameter is refused here; an empty one goes on to apply.
    return [key = std::move(key), param = std::move(param)](PageContext &context) {
        if (!context.request.has(param))
            return bad(param + " is missing");
        const std::string error = context.state.apply(key, context.request.param(param));
        return error.empty() ? ok() : bad(error);
    };
}

} // namespace

void registerControl(Router &router)
{
    const auto add = [&](const std::string &path, PageHandler handler) {
        router.add(RouteKind::Control, "*", "/__control/" + path, std::move(handler));
    };
    add("", [](PageContext &) { return Reply::text(help); });
    add("state", state);
    add("fault", fault);
    add("clear", clear);
    add("expire", [](PageContext &context) {
        context.state.sessions.expireAll();
        return ok();
    });
    add("version", setter("oldversion", "old"));
    add("speed", setter("speed", "factor"));
    add("reset", [](PageContext &context) {
        context.state.reset();
        // The held pages belong to the gate and not to the game state, so they need a release of
        // their own.
        context.hangs.releaseAll();
        return ok();
    });
    add("log", [](PageContext &context) {
        // The text is taken before the log is emptied, so the request that clears it still returns
        // the entries.
        Reply reply = Reply::text(context.state.log.text());
        if (context.request.param("clear") == "1")
            context.state.log.clear();
        return reply;
    });
    add("hanging",
        [](PageContext &context) { return ok(std::to_string(context.hangs.holding())); });
    add("*", [](PageContext &) {
        return Reply::text(std::string("unknown control path\n") + help, 404);
    });
}

} // namespace quor::practice
