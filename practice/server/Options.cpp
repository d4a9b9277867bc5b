/*
 * Turns the command line into an Options, reading the arguments once from left to right. The first
 * bad argument ends the parse with an error text, and the fields set before it keep their new
 * values. A repeated option overwrites the earlier one.
 */
#include "server/Options.h"

#include <charconv>
#include <cstdlib>

namespace quor::practice {

namespace {

bool parseWhole(const std::string &text, int low, int high, int &out)
{
    int value = 0;
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // from_chars skips no spaces and stops at the first character that is no digit, so "80x"
    // leaves ptr before end and is rejected. `out` is written only after every check, so a
    // rejected text leaves the default in place.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value < low
        || value > high)
        return false;
    out = value;
    return true;
}

} // namespace

const char *usage()
{
    return "Usage: quor-practice [--port N] [--host 127.0.0.1] [--control-token TOKEN]\n"
           "                     [--scenario FILE] [--speed FACTOR] [--hang-cap SECONDS]\n"
           "                     [--verbose] [--demo]\n"
           "Serves the practice game on 127.0.0.1 (port 0: a free one). The first line\n"
           "printed is \"listening on http://127.0.0.1:PORT\". The maker's site is under\n"
           "/maker, a partner's page at /partner/, the control interface under /__control/.\n"
           "--demo: a character ready to fight and short rests (the program's practice mode).\n";
}

std::string parseOptions(int argc, const char *const argv[], Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still returns an
            // error.
            options.help = true;
            continue;
        }
        if (name == "--demo") {
            options.demo = true;
            continue;
        }
        if (name == "--verbose" || name == "-v") {
            options.verbose = true;
            continue;
        }
        // The switches without a value are handled above, so one may stand last; here the last
        // argument is either an option lacking its value or an unknown one.
        if (i + 1 >= argc)
            return name == "--port" || name == "--host" || name == "--control-token"
                    || name == "--scenario" || name == "--speed" || name == "--hang-cap"
                ? name + " needs a value"
                : "unknown option " + name;
        const std::string value = argv[++i];
        if (name == "--port") {
            if (!parseWhole(value, 0, 65535, options.port))
                return "--port must be a number from 0 to 65535";
        } else if (name == "--host") {
            options.host = value;
        } else if (name == "--control-token") {
            if (value.size() < 8)
                return "--control-token must be at least 8 characters";
            // An empty token stands for "make one up", and the length check keeps an explicit
            // empty value from meaning that.
            options.controlToken = value;
        } else if (name == "--scenario") {
            options.scenario = value;
        } else if (name == "--speed") {
            char *end = nullptr;
            options.speed = std::strtod(value.c_str(), &end);
            // `end` must reach the end of the text, so "2x" fails. Zero is refused because a speed
            // of 0 means the option was not given.
            if (value.empty() || end != value.c_str() + value.size() || options.speed <= 0)
                return "--speed must be a number above 0";
        } else if (name == "--hang-cap") {
            if (!parseWhole(value, 1, 86400, options.hangCapSeconds))
                return "--hang-cap must be a number of seconds from 1 to 86400";
        } else {
            return "unknown option " + name;
        }
    }
    return {};
}

} // namespace quor::practice
