#pragma once

#include <string>

namespace quor::practice {

// The command line of quor-practice.
struct Options {
    std::string host = "127.0.0.1";
    int port = 8080; // 0: a free port
    std::string controlToken; // empty: made up and printed
    std::string scenario; // a scenario file, or empty
    double speed = 0; // 0: as the scenario says (or 1)
    int hangCapSeconds = 300;
    bool verbose = false; // print every request of the game
    bool demo = false; // the practice mode's scenario (demoScenario) before any file
    bool help = false;
};

// Parses argv; returns an error text, empty on success.
std::string parseOptions(int argc, const char *const argv[], Options &options);
const char *usage();

} // namespace quor::practice
