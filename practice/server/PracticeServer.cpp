/*
 * Carries the router's pages over HTTP. One lambda serves GET and POST on all paths: it turns the
 * library's request into a plain Request, runs handle() under the state lock and copies the Reply
 * back. A hanging reply is streamed after that lock is released, so other pages are served while
 * it waits on the HangGate. bind() has to succeed before run() or start(), and stop() ends the
 * hangs before it ends the server.
 */
#include "server/PracticeServer.h"

#include "areas/Areas.h"
#include "server/Random.h"

#include <httplib.h>

namespace quor::practice {

namespace {

// Splits "a=1; b=2" at the semicolons, drops leading spaces and cuts each pair at its first equals
// sign, so a value may contain more of them. A pair without one is skipped, and a repeated name
// keeps its first value.
std::map<std::string, std::string> parseCookies(const std::string &header)
{
    std::map<std::string, std::string> cookies;
    size_t start = 0;
    while (start < header.size()) {
        size_t end = header.find(';', start);
        if (end == std::string::npos)
            end = header.size();
        std::string pair = header.substr(start, end - start);
        const size_t first = pair.find_first_not_of(' ');
        pair = first == std::string::npos ? std::string() : pair.substr(first);
        const size_t eq = pair.find('=');
        if (eq != std::string::npos)
            cookies.emplace(pair.substr(0, eq), pair.substr(eq + 1));
        start = end + 1;
    }
    return cookies;
}

Request toRequest(const httplib::Request &in)
{
    Request out;
    out.method = in.method;
    out.path = in.path;
    const size_t question = in.target.find('?');
    if (question != std::string::npos)
        out.query = in.target.substr(question + 1);
    out.params.insert(in.params.begin(), in.params.end());
    // Searching backwards from position 0 tests for a prefix, so a type followed by a charset
    // still counts. Other bodies are left out and so do not reach the request log.
    if (in.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
        out.body = in.body;
    out.cookies = parseCookies(in.get_header_value("Cookie"));
    out.remoteAddr = in.remote_addr;
    out.controlToken = in.get_header_value("X-Control-Token");
    return out;
}

// The state of one hanging response: everything up to "</body>" goes out at once, then a
// line break every two seconds (so a client that went away is noticed by the failed
// write), the rest when the hang gate lets it.
struct HeldPage {
    std::string head;
    std::string tail;
    bool headSent = false;
    // True between enter() and leave(), so that the gate's count is lowered once however the
    // response ends.
    bool holding = false;
    HangGate::Ticket ticket {};
    std::chrono::steady_clock::time_point lastWrite;
};

constexpr auto trickleInterval = std::chrono::seconds(2);

void serveHeld(const Reply &reply, HangGate &hangs, httplib::Response &out)
{
    // Both callbacks run after this function has returned, so they share ownership of the page's
    // state.
    auto held = std::make_shared<HeldPage>();
    // The last "</body>" is the cut. Without one, end is npos: the whole body becomes the head and
    // the tail stays empty.
    const size_t end = reply.body.rfind("</body>");
    held->head = reply.body.substr(0, end);
    held->tail = end == std::string::npos ? std::string() : reply.body.substr(end);
    out.set_chunked_content_provider(
        reply.contentType,
        [&hangs, held](size_t, httplib::DataSink &sink) {
            // The library calls this again and again until done() or a false return. The first
            // call enters the gate, so the cap counts from the moment the head is sent.
            if (!held->headSent) {
                held->headSent = true;
                held->ticket = hangs.enter();
                held->holding = true;
                held->lastWrite = std::chrono::steady_clock::now();
                return sink.write(held->head.data(), held->head.size());
            }
            // Each call blocks for 50 ms at most, then hands control back to the library; a line
            // break goes out only once two seconds have passed since the last write.
            if (!hangs.wait(held->ticket, std::chrono::milliseconds(50))) {
                const auto now = std::chrono::steady_clock::now();
                if (now - held->lastWrite < trickleInterval)
                    return true; // still hanging; called again
                held->lastWrite = now;
                return sink.write("\n", 1);
            }
            hangs.leave();
            // Cleared right after leave(), or the callback below would lower the count a second
            // time.
            held->holding = false;
            const bool written = sink.write(held->tail.data(), held->tail.size());
            sink.done();
            return written;
        },
        [&hangs, held](bool) {
            // Reached with holding still set when the client went away during the hang and a write
            // failed; the tail step never ran, so the gate is left here.
            if (held->holding)
                hangs.leave();
        });
}

} // namespace

PracticeServer::PracticeServer(GameState initial, ServerConfig config)
    : m_state(std::move(initial))
    , m_hangs(config.hangCap)
    , m_router(config.controlToken.empty() ? randomToken() : config.controlToken)
    , m_http(std::make_unique<httplib::Server>())
{
    m_state.remember();
    registerAreas(m_router);
    const int threads = config.threads;
    // The library owns the pool and deletes it when listening ends.
    m_http->new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
    m_http->set_payload_max_length(1 << 20); // a log-in form is a few hundred bytes
    // Headers and body go out in separate writes: without this, delayed acknowledgements
    // add tens of milliseconds to every page.
    m_http->set_tcp_nodelay(true);
    m_http->set_keep_alive_max_count(100);
    const auto serve = [this](const httplib::Request &in, httplib::Response &out) {
        Reply reply = handle(toRequest(in));
        out.status = reply.status;
        for (const auto &[name, value] : reply.headers)
            out.set_header(name, value);
        out.set_header("Cache-Control", "no-store");
        if (!reply.hang) {
            out.set_content(reply.body, reply.contentType);
            return;
        }
        serveHeld(reply, m_hangs, out);
    };
    m_http->Get(".*", serve);
    m_http->Post(".*", serve);
}

PracticeServer::~PracticeServer()
{
    // The background thread uses this object, and destroying a std::thread that is still joinable
    // ends the program, so it is joined first.
    stop();
}

bool PracticeServer::isAllowedHost(const std::string &host)
{
    return host == "127.0.0.1" || host == "localhost";
}

std::string PracticeServer::bind(const std::string &host, int port)
{
    if (!isAllowedHost(host))
        return "refusing to listen on " + host
            + ": the practice server serves loopback only (127.0.0.1)";
    if (port < 0 || port > 65535)
        return "bad port " + std::to_string(port);
    if (port == 0) {
        // The literal address is bound even for "localhost", so no name lookup can turn it into
        // another address.
        m_port = m_http->bind_to_any_port("127.0.0.1");
        if (m_port <= 0)
            return "cannot bind to a free port on 127.0.0.1";
    } else {
        if (!m_http->bind_to_port("127.0.0.1", port))
            return "cannot bind to 127.0.0.1:" + std::to_string(port);
        m_port = port;
    }
    return {};
}

std::string PracticeServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void PracticeServer::run()
{
    m_http->listen_after_bind();
}

void PracticeServer::start()
{
    // Cleared before the thread starts. If listening fails at once, the thread sets it and the
    // loop below ends instead of waiting forever.
    m_listenEnded = false;
    m_thread = std::thread([this] {
        run();
        m_listenEnded = true;
    });
    // stop() only stops a server that has begun to listen; wait for that.
    while (!m_http->is_running() && !m_listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void PracticeServer::stop()
{
    // The gate goes first: held responses occupy worker threads, which have to finish before
    // listening can end and the join below can return.
    m_hangs.shutdown();
    m_http->stop();
    if (m_thread.joinable())
        m_thread.join();
}

Reply PracticeServer::handle(const Request &request)
{
    // Handlers run one at a time. The mutex is not recursive, so code called from here must not
    // call handle() or withState().
    std::lock_guard lock(m_mutex);
    return m_router.dispatch(request, m_state, m_hangs);
}

} // namespace quor::practice
