/*
 * Turns scenario text into calls of GameState::apply, one for a line, and stops at the first
 * error.
 */
#include "server/Scenario.h"

#include "server/GameState.h"

#include <fstream>
#include <sstream>

namespace quor::practice {

namespace {

// Strips "\r" too: the file is read in binary mode, so Windows line ends arrive here. Blank text
// gives an empty string.
std::string trimmed(const std::string &text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

std::string applyScenarioText(const std::string &text, GameState &state)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counts blank and comment lines too, so the number matches the file.
        ++number;
        line = trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        // Only the first "=" splits, so a value may contain more of them.
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            return "line " + std::to_string(number) + ": expected key=value";
        // Lines take effect as they are read: after an error the lines before it stay applied.
        const std::string error
            = state.apply(trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1)));
        if (!error.empty())
            return "line " + std::to_string(number) + ": " + error;
    }
    return {};
}

std::string loadScenario(const std::string &path, GameState &state)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "cannot read the scenario file " + path;
    std::ostringstream text;
    text << file.rdbuf();
    const std::string error = applyScenarioText(text.str(), state);
    return error.empty() ? error : path + ", " + error;
}

const char *demoScenario()
{
    return "wanted=-4\n"
           "wanteddrop=300\n"
           "hp=1000\n"
           "maxhp=1000\n"
           "hpregen=200\n"
           "rest=60\n"
           "patrol=0\n";
}

} // namespace quor::practice
