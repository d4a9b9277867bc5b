// The keys of the game's state that the scenario file ("key=value" lines) and the control
// path /__control/state?key=value set, in one place so both accept the same language.

#include "server/GameState.h"
#include "server/KeyValues.h"

#include <cstdlib>
#include <functional>
#include <map>

namespace quor::practice {

namespace {

// The number has to fill the whole text: "1.5x" stops strtod at the "x", the end pointer falls
// short and the result is false. `out` is written even then, so callers use it only after true.
bool parseReal(const std::string &text, double &out)
{
    if (text.empty())
        return false;
    char *end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// "kind" (until cleared), "kind:N" (the next N pages), or "none" (all off).
std::string applyFault(Faults &faults, const std::string &value)
{
    if (value == "none") {
        faults.clearAll();
        return {};
    }
    // Without a colon find() gives npos, and substr(0, npos) is the whole value, so "kind" and
    // "kind:N" share the code below.
    const size_t colon = value.find(':');
    const auto kind = Faults::parse(value.substr(0, colon));
    if (!kind)
        return "unknown fault kind: " + value.substr(0, colon);
    // The count stays at untilCleared unless a colon follows. "kind:" with nothing countable after
    // it is an error, not "until cleared".
    long long count = Faults::untilCleared;
    if (colon != std::string::npos && (!wholeNumber(value.substr(colon + 1), count) || count < 0))
        return "bad fault count: " + value.substr(colon + 1);
    faults.arm(*kind, static_cast<int>(count));
    return {};
}

std::string rangeError(const std::string &key, long long low, long long high)
{
    return key + " must be a whole number from " + std::to_string(low) + " to "
        + std::to_string(high);
}

} // namespace

// Sets one key and returns an empty text on success, or the error to show. The account's and the
// clock's own keys are tried first, then each area is asked in turn, so a key handled up here
// never reaches an area.
std::string GameState::apply(const std::string &key, const std::string &value)
{
    Account &account = player();
    // Checks the range before it writes, so a refused value leaves the field as it was. The
    // field's type is deduced, which lets one lambda serve fields of different number types; the
    // cast relies on the range fitting the type.
    const auto number = [&](long long low, long long high, auto &field) -> std::string {
        long long n = 0;
        if (!wholeNumber(value, n) || n < low || n > high)
            return rangeError(key, low, high);
        field = static_cast<std::remove_reference_t<decltype(field)>>(n);
        return {};
    };
    const auto flag = [&](bool &field) -> std::string {
        const std::optional<bool> on = onOff(value);
        if (!on)
            return key + " must be 0 or 1";
        field = *on;
        return std::string();
    };
    // Just below the largest 32-bit signed number, 2'147'483'647, so a value within the limit fits
    // an int.
    constexpr long long big = 2'000'000'000;

    if (key == "email" || key == "password" || key == "nick") {
        if (value.empty())
            return key + " must not be empty";
        (key == "email"             ? account.email
                : key == "password" ? account.password
                                    : account.nick)
            = value;
        return {};
    }
    if (key == "level")
        return number(1, 99, account.level);
    if (key == "money")
        return number(0, big, account.money);
    if (key == "ore")
        return number(0, big, account.ore);
    if (key == "hp")
        return number(0, big, account.hp);
    if (key == "maxhp")
        return number(1, big, account.maxHp);
    if (key == "wanted")
        return number(-5, 5, account.wanted);
    // The key at position i names the characteristic stored at stats[i], so the two lists have to
    // keep the same order. describe() relies on the same pairing.
    for (size_t i = 0; i < characteristicKeys().size(); ++i) {
        if (key == characteristicKeys()[i])
            return number(0, big, account.stats[i]);
    }
    if (key == "oldversion")
        return flag(oldVersion);
    if (key == "restonvisit")
        return number(0, 86400, restOnVisit);
    if (key == "speed") {
        double factor = 0;
        if (!parseReal(value, factor) || factor <= 0 || factor > 100000)
            return "speed must be a number above 0 (at most 100000)";
        clock.setSpeed(factor);
        return {};
    }
    // This moves the clock on from where it is, so the order of the lines counts: a cooldown line
    // above it is started with the time before the jump, one below it with the time after.
    if (key == "advance") {
        double seconds = 0;
        if (!parseReal(value, seconds) || seconds < 0)
            return "advance must be a number of game seconds, 0 or more";
        clock.advance(seconds);
        return {};
    }
    // rfind with position 0 tests for the prefix alone. The 9 is the length of "cooldown.", and
    // the size check demands a name after it; a bare "cooldown." goes on to the areas below.
    if (key.rfind("cooldown.", 0) == 0 && key.size() > 9) {
        long long seconds = 0;
        if (!wholeNumber(value, seconds) || seconds < 0)
            return key + " must be a whole number of game seconds";
        cooldowns.start(key.substr(9), static_cast<double>(seconds), clock.now());
        return {};
    }
    if (key == "fault")
        return applyFault(faults, value);
    // An area answers nullopt for a key that is not its own. A text, even the empty one that means
    // success, ends the search, which is why the optional is tested and not the text.
    if (auto error = alley.apply(key, value, cooldowns, clock.now()))
        return *error;
    if (auto error = police.apply(key, value, cooldowns, clock.now()))
        return *error;
    if (auto error = recovery.apply(key, value))
        return *error;
    if (auto error = care.apply(key, value, cooldowns, clock.now()))
        return *error;
    if (auto error = metro.apply(key, value))
        return *error;
    if (auto error = thimbles.apply(key, value, clock.now()))
        return *error;
    if (auto error = patrol.apply(key, value, cooldowns, clock.now()))
        return *error;
    if (auto error = job.apply(key, value))
        return *error;
    if (auto error = bank.apply(key, value, clock.now()))
        return *error;
    if (auto error = carRaid.apply(key, value, clock.now()))
        return *error;
    if (auto error = huntClub.apply(key, value))
        return *error;
    if (auto error = pipeline.apply(key, value))
        return *error;
    if (auto error = quests.apply(key, value, clock.now()))
        return *error;
    return "unknown key: " + key;
}

// Writes the state as "key=value" lines with the names apply() takes for the account. It is not a
// full copy to load back: the password is masked, and "sessions" is a count that apply() has no
// branch for.
std::string GameState::describe() const
{
    const Account &account = accounts.front();
    std::string text;
    const auto line = [&](const std::string &key, const std::string &value) {
        text += key + "=" + value + "\n";
    };
    line("email", account.email);
    line("password", "***");
    line("nick", account.nick);
    line("level", std::to_string(account.level));
    line("money", std::to_string(account.money));
    line("ore", std::to_string(account.ore));
    line("hp", std::to_string(account.hp));
    line("maxhp", std::to_string(account.maxHp));
    line("wanted", std::to_string(account.wanted));
    for (size_t i = 0; i < characteristicKeys().size(); ++i)
        line(characteristicKeys()[i], std::to_string(account.stats[i]));
    line("oldversion", oldVersion ? "1" : "0");
    line("restonvisit", std::to_string(restOnVisit));
    // to_string writes a double with six decimals, so speed 2 appears as "2.000000", which
    // parseReal accepts.
    line("speed", std::to_string(clock.speed()));
    line("sessions", std::to_string(sessions.count()));
    return text + alley.describe() + police.describe() + recovery.describe() + care.describe()
        + metro.describe() + thimbles.describe(clock.now()) + patrol.describe() + job.describe()
        + bank.describe(clock.now()) + carRaid.describe(clock.now()) + huntClub.describe()
        + pipeline.describe() + quests.describe(clock.now()) + faults.describe();
}

} // namespace quor::practice
