// The built quor-practice program: loopback only, the "listening on" line, the scenario
// file, and a clean stop on SIGTERM.

#include "PracticeTestSupport.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace quor::practice::test {
namespace {

// quor-practice as a child process with its standard output on a pipe.
class Child {
public:
    // argv holds pointers into m_program and m_args, so both must stay unchanged until posix_spawn
    // has returned. args is copied first because argv wants writable char pointers, which a const
    // vector cannot give. When no pipe can be made, m_output stays null and readLine() gives empty
    // text.
    explicit Child(const std::vector<std::string> &args)
    {
        std::vector<char *> argv { m_program.data() };
        m_args = args;
        for (std::string &arg : m_args)
            argv.push_back(arg.data());
        // posix_spawn finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);

        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // Errors share the pipe with normal output, so a refusal reaches readLine() whichever
        // stream the program writes it to.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to give up its copy of the write end: while one is open, fgets would wait
        // on after the child has ended instead of seeing the end of the output.
        close(out[1]);
        // The stream now owns out[0], so the destructor's fclose closes the descriptor too.
        m_output = fdopen(out[0], "r");
    }
    ~Child()
    {
        // This catches a test that left early through a failed ASSERT. After finish() the pid has
        // been waited for and may belong to another process, hence the m_reaped check.
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_output)
            fclose(m_output);
    }

    // Waits for the next line and returns it with its line break, so expected texts end in "\n".
    // Empty means the output has ended. A line of more than 511 bytes comes in pieces.
    std::string readLine()
    {
        char line[512];
        if (!m_output || !fgets(line, sizeof line, m_output))
            return {};
        return line;
    }
    // Sends SIGTERM (unless it ended by itself) and returns the exit status; -1 when it
    // did not exit normally.
    int finish(bool terminate = true)
    {
        // Without the signal the wait lasts until the program ends by itself, so pass false only
        // where it is expected to refuse and exit.
        if (terminate)
            kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_reaped = true;
        // A program killed by the signal gives -1, so a 0 after SIGTERM shows that it handled the
        // signal and exited in order.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    std::string m_program = QUOR_PRACTICE_BINARY;
    std::vector<std::string> m_args;
    pid_t m_pid = -1;
    bool m_reaped = false;
    FILE *m_output = nullptr;
};

// The prefix must stand at the very start; any other line gives 0, which the tests' ASSERT_GT
// refuses. stoi stops at the first character that is no digit, so a port followed by the line
// break still reads as a number.
int portOf(const std::string &listeningLine)
{
    const std::string prefix = "listening on http://127.0.0.1:";
    if (listeningLine.rfind(prefix, 0) != 0)
        return 0;
    return std::stoi(listeningLine.substr(prefix.size()));
}

TEST(ServerProcessTest, PrintsItsAddressFirstServesAndStopsOnSigterm)
{
    // Port 0 lets the system choose a free port, so the tests need no fixed one; the real number
    // is known only from the first line.
    Child child({ "--port", "0", "--control-token", "process-token" });
    const int port = portOf(child.readLine());
    ASSERT_GT(port, 0);
    EXPECT_EQ(child.readLine(), "maker: http://127.0.0.1:" + std::to_string(port) + "/maker\n");

    Browser browser(port);
    EXPECT_TRUE(contains(browser.get("/").body, "login-remember"));
    EXPECT_EQ(browser.controlWithToken("state", "process-token").status, 200);
    EXPECT_EQ(child.finish(), 0);
}

TEST(ServerProcessTest, MakesUpAndPrintsAControlTokenWhenNoneIsGiven)
{
    Child child({ "--port", "0" });
    const int port = portOf(child.readLine());
    ASSERT_GT(port, 0);
    const std::string line = child.readLine();
    const std::string prefix = "control token: ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    // Cuts off the prefix and the line break: a line of 48 characters less 15 and 1 leaves the 32
    // of the token.
    const std::string token = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    EXPECT_EQ(token.size(), 32u);

    Browser browser(port);
    EXPECT_EQ(browser.controlWithToken("state", token).status, 200);
    // The same request without the token is refused, so the 200 above really came from the printed
    // one.
    EXPECT_EQ(browser.controlWithToken("state", "").status, 403);
    EXPECT_EQ(child.finish(), 0);
}

TEST(ServerProcessTest, VerbosePrintsEveryRequestOfTheGame)
{
    Child child({ "--port", "0", "--control-token", "process-token", "--verbose" });
    const int port = portOf(child.readLine());
    ASSERT_GT(port, 0);
    Browser browser(port);
    browser.logIn("player@quor.test", "practice");
    // This request must not be printed. If it were, it would take the third place in the list and
    // the comparison below would fail.
    browser.controlWithToken("state", "process-token");
    browser.get("/player/");

    std::vector<std::string> requests;
    while (requests.size() < 3) {
        const std::string line = child.readLine();
        ASSERT_FALSE(line.empty());
        if (line.find(": http://") == std::string::npos)
            requests.push_back(line);
    }
    EXPECT_EQ(requests,
        (std::vector<std::string> { "POST /login 303 body=email=player%40quor.test&password=***\n",
            "GET / 200\n", "GET /player/ 200\n" }));
    EXPECT_EQ(child.finish(), 0);
}

TEST(ServerProcessTest, RefusesEveryAddressButLoopback)
{
    for (const char *host : { "0.0.0.0", "192.168.1.1", "::", "example.com", "" }) {
        Child child({ "--port", "0", "--host", host });
        EXPECT_TRUE(contains(child.readLine(), "loopback only")) << host;
        // Status 2 comes from the program's own exit; no signal is sent.
        EXPECT_EQ(child.finish(false), 2) << host;
    }
}

TEST(ServerProcessTest, BindRefusesEveryAddressButLoopback)
{
    for (const char *host : { "0.0.0.0", "10.0.0.1", "::", "::1", "127.0.0.2", "" }) {
        PracticeServer server;
        EXPECT_TRUE(contains(server.bind(host, 0), "loopback only")) << host;
    }
    PracticeServer server;
    EXPECT_EQ(server.bind("localhost", 0), "");
    EXPECT_GT(server.port(), 0);
}

TEST(ServerProcessTest, ScenarioFileSetsTheStartingState)
{
    const std::string path = ::testing::TempDir() + "practice-scenario.txt";
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before the child reads it.
    std::ofstream(path) << "# a demo\n"
                           "email = demo@quor.test\n"
                           "level=3\n"
                           "money=777\n"
                           "raidday=1\n"
                           "fault=error502:1\n";
    Child child({ "--port", "0", "--control-token", "process-token", "--scenario", path });
    const int port = portOf(child.readLine());
    ASSERT_GT(port, 0);
    Browser browser(port);
    // This request uses up the one fault of the scenario, so it has to come before the login.
    EXPECT_EQ(browser.get("/").status, 502);
    browser.logIn("demo@quor.test", "practice");
    const std::string body = browser.get("/player/").body;
    EXPECT_TRUE(contains(body, "title=\"Монет: 777\""));
    EXPECT_TRUE(contains(body, "[3]"));
    EXPECT_TRUE(contains(body, "taxi.jpg"));
    // Reset goes back to the scenario's state, not to the built-in one.
    browser.controlWithToken("state?level=9", "process-token");
    browser.controlWithToken("reset", "process-token");
    EXPECT_TRUE(contains(browser.controlWithToken("state", "process-token").body, "level=3\n"));
    EXPECT_EQ(child.finish(), 0);
}

TEST(ServerProcessTest, BadScenarioOrOptionStopsWithAMessage)
{
    const std::string path = ::testing::TempDir() + "practice-bad-scenario.txt";
    std::ofstream(path) << "level=3\nlevel three\n";
    const struct {
        std::vector<std::string> args;
        const char *message;
    } cases[] = {
        { { "--scenario", path }, "line 2: expected key=value" },
        { { "--scenario", "/nonexistent/scenario.txt" }, "cannot read the scenario file" },
        { { "--port", "70000" }, "--port must be" },
        { { "--port" }, "--port needs a value" },
        { { "--colour", "red" }, "unknown option --colour" },
        { { "--control-token", "short" }, "at least 8 characters" },
    };
    // Each message must be in the first line printed, and the program must then end by itself with
    // status 2.
    for (const auto &c : cases) {
        Child child(c.args);
        EXPECT_TRUE(contains(child.readLine(), c.message)) << c.message;
        EXPECT_EQ(child.finish(false), 2) << c.message;
    }
}

} // namespace
} // namespace quor::practice::test
