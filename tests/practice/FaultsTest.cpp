// Faults on demand: the error pages, the chat frameset, the redesigned pages without
// countdowns, the page that never finishes loading, and how counts and clearing work.

#include "PracticeTestSupport.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace quor::practice::test {
namespace {

using FaultsTest = PracticeTest;

// Each row pairs a fault kind, as sent to the control path, with what the replaced page must show.
// The last two rows answer 200 like a normal page, so there only the marker tells the error page
// apart. The marker is sought byte for byte, so it keeps its tags and entities.
struct ErrorCase {
    const char *kind;
    int status;
    const char *marker; // as it stands in the raw page
};

const ErrorCase errorCases[] = {
    { "error502", 502, "502 Bad Gateway" },
    { "error503", 503, "503 Service Temporarily Unavailable" },
    { "error500", 500, "500 Internal Server Error" },
    { "error504", 504, "504 Gateway Time-out" },
    { "nointernet", 200, "<li id=\"causeNotConnected\">Нет подключения к Интернету.</li>" },
    { "errorbody", 200, "<!-- Error Body -->" },
};

// The count of 2 matches the two paths of the inner loop; adding a path there needs a larger
// count. The requests before the loop must leave the count alone, or the second path would already
// get a normal page.
TEST_F(FaultsTest, ErrorPageReplacesTheNextGamePagesForItsCount)
{
    m_browser->logIn();
    for (const ErrorCase &c : errorCases) {
        SCOPED_TRACE(c.kind);
        // An assertion, because without an armed fault the rest of the row would check nothing.
        ASSERT_EQ(m_browser->control(std::string("fault?kind=") + c.kind + "&count=2").status, 200);
        // The maker's site, pictures and the control paths do not use it up.
        EXPECT_FALSE(contains(m_browser->get("/maker/?from=quor&ver=4.8").body, c.marker));
        EXPECT_EQ(m_browser->get("/img/avatar.png").status, 200);
        for (const char *path : { "/player/", "/" }) {
            const Page page = m_browser->get(path);
            EXPECT_EQ(page.status, c.status) << path;
            EXPECT_TRUE(contains(page.body, c.marker)) << path;
            EXPECT_TRUE(contains(page.body, "<meta charset=\"utf-8\">"));
        }
        // The third game page after arming is normal again. This also shows that the row leaves no
        // fault behind to spoil the next one.
        const Page after = m_browser->get("/player/");
        EXPECT_EQ(after.status, 200);
        EXPECT_FALSE(contains(after.body, c.marker));
    }
    // The session survived the error pages.
    EXPECT_TRUE(contains(m_browser->get("/player/").body, "currenthp"));
}

// No count means no limit: the fault outlives repeated requests, and the state reports it as
// until-cleared instead of giving a number.
TEST_F(FaultsTest, FaultWithoutCountLastsUntilCleared)
{
    m_browser->control("fault?kind=error503");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_browser->get("/").status, 503);
    EXPECT_TRUE(contains(m_browser->control("state").body, "fault.error503=until-cleared"));
    m_browser->control("clear?kind=error503");
    EXPECT_EQ(m_browser->get("/").status, 200);
}

TEST_F(FaultsTest, ClearWithoutKindSwitchesEveryFaultOff)
{
    m_browser->control("fault?kind=error500");
    m_browser->control("fault?kind=chat");
    m_browser->control("fault?kind=badlogin");
    m_browser->control("clear");
    EXPECT_EQ(m_browser->get("/").status, 200);
    // Logging in is what shows that badlogin has gone: while that fault is on, even right
    // credentials open no session.
    m_browser->logIn();
    EXPECT_TRUE(m_browser->hasSession());
}

// The chat is armed first and still comes second, so the order is fixed by the kind and not by the
// time of arming. Every get here uses up something: the first takes the 502, the second the chat,
// and the third finds neither left.
TEST_F(FaultsTest, ErrorsComeBeforeTheChatWhenBothAreOn)
{
    m_browser->control("fault?kind=chat&count=1");
    m_browser->control("fault?kind=error502&count=1");
    EXPECT_EQ(m_browser->get("/").status, 502);
    EXPECT_TRUE(contains(m_browser->get("/").body, "chat-frameset"));
    EXPECT_FALSE(contains(m_browser->get("/").body, "chat-frameset"));
}

TEST_F(FaultsTest, ChatFramesetAndItsFrames)
{
    m_browser->logIn();
    m_browser->control("fault?kind=chat&count=1");
    const Page page = m_browser->get("/player/");
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(contains(page.body, "<frameset class=\"chat-frameset\""));
    // The frames load without using up or meeting a fault.
    m_browser->control("fault?kind=error502&count=1");
    // The waiting 502 is the probe: a frame that met it would not answer 200, and a frame that
    // used it up would leave nothing for the start page requested last.
    EXPECT_EQ(m_browser->get("/chat/game").status, 200);
    EXPECT_EQ(m_browser->get("/chat/messages").status, 200);
    EXPECT_EQ(m_browser->get("/").status, 502);
}

// A refused command must also arm nothing, which the normal start page at the end confirms. That
// matters most for the two bad counts, whose kind is a valid one.
TEST_F(FaultsTest, UnknownFaultKindOrCountIsRefused)
{
    EXPECT_EQ(m_browser->control("fault?kind=error404").status, 400);
    EXPECT_EQ(m_browser->control("fault?kind=error502&count=-3").status, 400);
    EXPECT_EQ(m_browser->control("fault?kind=error502&count=two").status, 400);
    EXPECT_EQ(m_browser->control("fault").status, 400);
    EXPECT_EQ(m_browser->get("/").status, 200);
}

// A running activity's page with its countdown, and what the redesigned page (the fault
// "layout") shows instead.
struct CountdownCase {
    const char *activity;
    const char *start; // the state keys that start it
    const char *path;
    bool post; // the page answers a form (the search) rather than a link
    const char *timer; // the countdown element, as it begins
    const char *title; // the title with its countdown, 60 game seconds after the start
    const char *plainTitle;
    const char *instead; // the redesigned page's line without the countdown
};

const CountdownCase countdownCases[] = {
    { "patrol", "patrolling=1200", "/alley/", false,
        "Патрулирование: <span id=\"patrol\" class=\"value\" timer=\"",
        "<title>[00:19:00] Закоулки</title>", "<title>Закоулки</title>",
        "<p>Вы на патрулировании.</p>" },
    { "rest after a fight", "cooldown.rest=300", "/alley/", false,
        "Отдохните после драки: <span class=\"timer\"", "<title>[00:04:00] Закоулки</title>",
        "<title>Закоулки</title>", "<p class=\"rest\">Вы отдыхаете после драки.</p>" },
    { "busy at work, the search", "work=metro:600", "/alley/search/", true,
        "Метро: <span class=\"timer\"", nullptr, "<title>Закоулки</title>",
        "<a id=\"timeout\" href=\"/metro/\">Метро</a>" },
    { "shift", "work=job:3600", "/shaurburgers/", false, "До конца смены: <span class=\"timer\"",
        "<title>[00:59:00] ШаурБургерс</title>", "<title>ШаурБургерс</title>",
        "<p class=\"work\">Вы работаете.</p>" },
    { "metro search", "work=metro:300", "/metro/", false, "<span id=\"metrodig\"",
        "<title>[00:04:00] Метро</title>", "<title>Метро</title>",
        "<p class=\"search\">Поиск руды идёт.</p>" },
    { "jail", "jail=600", "/police/", false, "До освобождения: <span class=\"timer\"",
        "<title>[00:09:00] Милиция</title>", "<title>Милиция</title>",
        "<p class=\"jail\">Вас задержала милиция.</p>" },
};

class LayoutFaultTest : public PracticeTest {
protected:
    // A fresh player with game time almost still, so the countdowns read exactly.
    void startOver(const char *start)
    {
        m_browser->control("reset");
        m_browser->logIn();
        set(std::string("speed=0.001&") + start);
    }
    std::string page(const CountdownCase &c)
    {
        const Page page = c.post
            ? m_browser->post(
                c.path, { { "type", "equal" }, { "do_search.x", "5" }, { "do_search.y", "5" } })
            : m_browser->get(c.path);
        EXPECT_EQ(page.status, 200) << page.location;
        return page.body;
    }
};

TEST_F(LayoutFaultTest, RunningActivitiesShowNoCountdownWhileItIsOnAndTheirCountdownAgainAfter)
{
    for (const CountdownCase &c : countdownCases) {
        SCOPED_TRACE(c.activity);
        startOver(c.start);
        ASSERT_TRUE(contains(page(c), c.timer)) << "the countdown before the fault";

        ASSERT_EQ(m_browser->control("fault?kind=layout").status, 200);
        const std::string redesigned = page(c);
        EXPECT_FALSE(contains(redesigned, c.timer)) << redesigned;
        EXPECT_FALSE(contains(redesigned, "<title>[")) << redesigned;
        EXPECT_FALSE(contains(redesigned, "class=\"timer\"")) << redesigned;
        EXPECT_FALSE(contains(redesigned, " timer=\"")) << redesigned;
        EXPECT_TRUE(contains(redesigned, c.plainTitle)) << redesigned;
        EXPECT_TRUE(contains(redesigned, c.instead)) << redesigned;

        // The activity runs on in game time while its pages show no countdown.
        set("advance=60");
        ASSERT_EQ(m_browser->control("clear?kind=layout").status, 200);
        const std::string again = page(c);
        EXPECT_TRUE(contains(again, c.timer)) << again;
        if (c.title) {
            EXPECT_TRUE(contains(again, c.title)) << again;
        }
        EXPECT_FALSE(contains(again, c.instead)) << again;
    }
}

TEST_F(LayoutFaultTest, ActivitiesRunOutOnGameTimeUnderIt)
{
    startOver("patrolling=120&work=metro:300");
    m_browser->control("fault?kind=layout");
    EXPECT_TRUE(contains(m_browser->get("/alley/").body, "<p>Вы на патрулировании.</p>"));
    EXPECT_TRUE(contains(m_browser->get("/metro/").body, "Поиск руды идёт."));
    set("advance=301");
    const std::string alley = m_browser->get("/alley/").body;
    EXPECT_FALSE(contains(alley, "патрулировании")) << alley;
    EXPECT_TRUE(contains(alley, ">10 минут</option>")) << "the patrol's offer again";
    EXPECT_TRUE(contains(alley, "id=\"searchForm\"")) << alley;
    // The finished search: its result, without the run-out countdown.
    const std::string metro = m_browser->get("/metro/").body;
    EXPECT_TRUE(contains(metro, "<title>Метро</title>")) << metro;
    EXPECT_FALSE(contains(metro, "metrodig")) << metro;
    EXPECT_TRUE(contains(metro, "id=\"metro-result\"")) << metro;
    m_browser->control("clear");
    EXPECT_TRUE(contains(m_browser->get("/metro/").body, "<title>[00:00:00] Метро</title>"));
}

TEST_F(LayoutFaultTest, CountsTheRedesignedPagesAndIsLoggedWithThem)
{
    startOver("patrolling=1200");
    EXPECT_TRUE(contains(m_browser->control("").body, "layout"));
    m_browser->control("fault?kind=layout&count=1");
    EXPECT_EQ(value("fault.layout"), "1");
    m_browser->control("log?clear=1");
    // A redirect is no page of its own: it does not use the fault up.
    EXPECT_EQ(m_browser->post("/alley/attack/", {}).status, 303);
    EXPECT_TRUE(contains(m_browser->get("/alley/").body, "<p>Вы на патрулировании.</p>"));
    EXPECT_TRUE(contains(m_browser->get("/alley/").body, "<title>[00:20:00] Закоулки</title>"));
    EXPECT_EQ(value("fault.layout"), "(absent)");
    const std::string log = m_browser->control("log").body;
    EXPECT_TRUE(contains(log, "POST /alley/attack/ 303\n")) << log;
    EXPECT_TRUE(contains(log, "GET /alley/ 200 fault=layout\nGET /alley/ 200\n")) << log;
}

// A request for a hanging page on its own connection; collects what arrives. Lets every
// hanging page go when it ends, so a failed test never waits for the cap.
class HangingRequest {
public:
    // The port is read and the path moved into the lambda on the caller's thread, so the new
    // thread needs neither argument. The lambda does hold this, so the object must stay where it
    // is until the thread has been joined.
    HangingRequest(PracticeServer &server, std::string path)
        : m_server(server)
        , m_thread([this, port = server.port(), path = std::move(path)] {
            httplib::Client client("127.0.0.1", port);
            // Bounds the wait for data, so a page that nobody releases ends as a failed request
            // and not as an endless one.
            client.set_read_timeout(30, 0);
            // The receiver runs for each piece as it arrives, which lets a test look at the start
            // of a page whose end is still held back. Returning false would cancel the request.
            const auto result = client.Get(path.c_str(), [this](const char *data, size_t size) {
                std::lock_guard lock(m_mutex);
                m_body.append(data, size);
                m_changed.notify_all();
                return true;
            });
            // Reached after a failed request as well, with status -1, so a waiting test is woken
            // whatever the outcome.
            std::lock_guard lock(m_mutex);
            m_finished = true;
            m_status = result ? result->status : -1;
            m_changed.notify_all();
        })
    { }
    ~HangingRequest()
    {
        // Release comes before join: the other way round, the join would wait for a page that is
        // still being held. A test may have joined already, hence the check for joinable.
        m_server.hangs().releaseAll();
        if (m_thread.joinable())
            m_thread.join();
    }

    // Waits (at most a few seconds) until `part` has arrived.
    bool waitFor(const std::string &part)
    {
        std::unique_lock lock(m_mutex);
        // The end of the request also stops the wait, so a page that lacks the part fails at once
        // and not after five seconds. The text is then sought again, still under the lock, because
        // being finished does not mean that the part came.
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] {
            return m_body.find(part) != std::string::npos || m_finished;
        }) && m_body.find(part) != std::string::npos;
    }
    bool finished()
    {
        std::lock_guard lock(m_mutex);
        return m_finished;
    }
    // Blocks until the page has ended, so something must end it: a clear, the cap or a stop of the
    // server. Call it once at most; a second join on the same thread throws.
    void join() { m_thread.join(); }
    std::string body()
    {
        std::lock_guard lock(m_mutex);
        return m_body;
    }
    // Takes no lock, so call it after join(), which orders the thread's write before this read. It
    // is 0 before the request ends and -1 if no response came.
    int status() const { return m_status; }

private:
    PracticeServer &m_server;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_body;
    bool m_finished = false;
    int m_status = 0;
    // Must stay the last member: members are initialized in the order of declaration, and the
    // thread uses the mutex, the condition and the body as soon as it starts.
    std::thread m_thread;
};

TEST_F(FaultsTest, HangingPageShowsItsContentButNeverEndsUntilCleared)
{
    m_browser->control("fault?kind=hang&count=1");
    HangingRequest request(*m_server, "/");
    // Waiting for the form first gives the next check its meaning: the missing end tag then
    // belongs to a page that has begun, not to one that has yet to arrive.
    ASSERT_TRUE(request.waitFor("login-remember"));
    EXPECT_FALSE(contains(request.body(), "</html>"));
    EXPECT_FALSE(request.finished());
    EXPECT_EQ(m_browser->control("hanging").body, "1\n");
    // Other pages are served meanwhile, and the count is used up.
    EXPECT_EQ(m_browser->get("/").status, 200);

    // The count is used up by now, but clearing also releases the page already held. Its remaining
    // part then arrives, and the request ends as an ordinary 200.
    m_browser->control("clear");
    request.join();
    EXPECT_EQ(request.status(), 200);
    EXPECT_TRUE(contains(request.body(), "</body>\n</html>\n"));
    EXPECT_EQ(m_browser->control("hanging").body, "0\n");
}

TEST_F(FaultsTest, HangIsLoggedWithItsPage)
{
    m_browser->control("fault?kind=hang&count=1");
    {
        // The inner block makes the request's destructor join the thread, so the request is over
        // before the log is read.
        HangingRequest request(*m_server, "/");
        ASSERT_TRUE(request.waitFor("<body>"));
        m_browser->control("clear");
    }
    EXPECT_TRUE(contains(m_browser->control("log").body, "GET / 200 fault=hang\n"));
}

// The maker's site that does not answer: only the maker's page hangs, game pages leave
// the count alone, and the next maker's page after the count is served in full.
TEST_F(FaultsTest, MakerHangHoldsOnlyTheMakersPage)
{
    m_browser->control("fault?kind=makerhang&count=1");
    EXPECT_EQ(m_browser->get("/").status, 200);
    {
        HangingRequest request(*m_server, "/maker/?from=quor&ver=4.8");
        ASSERT_TRUE(request.waitFor("<h1>Quor</h1>"));
        EXPECT_FALSE(request.finished());
        EXPECT_EQ(m_browser->control("hanging").body, "1\n");
        // The single count went to the page held above, so this second maker's page is served
        // while the first still hangs.
        EXPECT_EQ(m_browser->get("/maker/").status, 200);
        m_browser->control("clear");
        request.join();
        EXPECT_TRUE(contains(request.body(), "</html>"));
    }
    EXPECT_TRUE(
        contains(m_browser->control("log").body, "GET /maker/?from=quor&ver=4.8 200 fault=hang\n"));
}

class ShortHangTest : public PracticeTest {
protected:
    ShortHangTest()
        : PracticeTest(config())
    { }
    // Static because it is called for the base constructor's argument, when the object itself does
    // not exist yet.
    static ServerConfig config()
    {
        ServerConfig config = defaultConfig();
        config.hangCap = std::chrono::milliseconds(50);
        return config;
    }
};

TEST_F(ShortHangTest, HangingPageEndsAtTheCap)
{
    m_browser->control("fault?kind=hang");
    HangingRequest request(*m_server, "/");
    // Nothing is cleared here, so only the 50 ms cap can let this join return soon. The end tag
    // shows that the cap completes the page and does not cut it off.
    request.join();
    EXPECT_TRUE(contains(request.body(), "</html>"));
}

TEST_F(FaultsTest, StoppingTheServerEndsAHangingPage)
{
    m_browser->control("fault?kind=hang");
    HangingRequest request(*m_server, "/");
    ASSERT_TRUE(request.waitFor("<body>"));
    m_server->stop(); // must not wait for the five-minute cap
    request.join();
    EXPECT_TRUE(request.finished());
}

} // namespace
} // namespace quor::practice::test
