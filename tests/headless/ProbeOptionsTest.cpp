// The probes' options on the command line: --listen [ADDR:]PORT (127.0.0.1 unless an
// address is given) and --park, taken out of the arguments wherever they stand.
#include "ProbeOptions.h"

#include <gtest/gtest.h>

namespace quor {
namespace {

// Checks the option parser with two tables of cases. The first gives single values to parseListen,
// which answers with an address and port or with nothing. The second gives whole argument lists to
// take, which removes the options from the list it is handed and returns what they said, along
// with an error text. SCOPED_TRACE names the row in any failure.
TEST(ProbeOptionsTest, ListenValues)
{
    struct Case {
        const char *value;
        bool valid;
        const char *address;
        quint16 port;
    };
    // Ports run from 0 to 65535, so 65536 is refused, and they are digits only, without a sign. A
    // colon needs something on both sides of it.
    const Case cases[] = {
        { "9464", true, "127.0.0.1", 9464 },
        { "0", true, "127.0.0.1", 0 },
        { "0.0.0.0:9464", true, "0.0.0.0", 9464 },
        { "127.0.0.1:0", true, "127.0.0.1", 0 },
        { "[::1]:9464", true, "::1", 9464 },
        { "[::]:80", true, "::", 80 },
        { "65535", true, "127.0.0.1", 65535 },
        { "65536", false, "", 0 },
        { "99999999", false, "", 0 },
        { "", false, "", 0 },
        { ":9464", false, "", 0 },
        { "127.0.0.1:", false, "", 0 },
        { "localhost:9464", false, "", 0 }, // an IP address, not a name
        { "::1:9464", false, "", 0 }, // IPv6 in brackets
        { "300.1.1.1:80", false, "", 0 },
        { "-1", false, "", 0 },
        { "94a4", false, "", 0 },
        { "+80", false, "", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const auto listen = ProbeOptions::parseListen(QString::fromLatin1(c.value));
        // An ASSERT leaves the whole test at the first wrong row. Past it, a missing result means
        // the row expected a refusal, and its address and port are only fillers.
        ASSERT_EQ(listen.has_value(), c.valid);
        if (!listen)
            continue;
        EXPECT_EQ(listen->address, QString::fromLatin1(c.address));
        EXPECT_EQ(listen->port, c.port);
    }
}

TEST(ProbeOptionsTest, TakenOutOfTheArguments)
{
    struct Case {
        QStringList arguments;
        QStringList left; // what the run mode is read from
        bool listens;
        quint16 port;
        bool park;
        bool error;
    };
    // An error does not undo the rest. In "--listen --park" the second word is not taken as the
    // value, so park is still set; "abc" is removed though it is invalid, leaving "job"; a
    // repeated --listen keeps the first port, 1.
    const Case cases[] = {
        { {}, {}, false, 0, false, false }, { { "start" }, { "start" }, false, 0, false, false },
        { { "--listen", "0.0.0.0:9464", "--park", "start" }, { "start" }, true, 9464, true, false },
        { { "metro", "--listen=9100" }, { "metro" }, true, 9100, false, false },
        { { "--park" }, {}, false, 0, true, false }, { { "--listen" }, {}, false, 0, false, true },
        { { "--listen", "--park" }, {}, false, 0, true, true },
        { { "--listen", "abc", "job" }, { "job" }, false, 0, false, true },
        { { "--listen", "1", "--listen", "2" }, {}, true, 1, false, true },
        { { "--park", "--park" }, {}, false, 0, true, true },
        { { "--parking" }, { "--parking" }, false, 0, false, false }, // left for the usage
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        // take changes the list it is given, so it works on a copy and the row stays as written.
        QStringList arguments = c.arguments;
        const ProbeOptions options = ProbeOptions::take(arguments);
        EXPECT_EQ(arguments, c.left);
        EXPECT_EQ(options.listen.has_value(), c.listens);
        // The EXPECT above does not stop the test, so this guard keeps an empty result from being
        // dereferenced.
        if (options.listen) {
            EXPECT_EQ(options.listen->port, c.port);
        }
        EXPECT_EQ(options.park, c.park);
        EXPECT_EQ(!options.error.isEmpty(), c.error) << options.error.toStdString();
    }
}

} // namespace
} // namespace quor
