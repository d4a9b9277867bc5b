/*
 * Runs the descent as a small state machine and reads and writes its settings as key=value text.
 * startSearch draws the find at once and starts the shared "work" cooldown; catchUp later compares
 * that cooldown with the find and moves the phase to Tunnel or Broken; dig then uses up the spot
 * and may end the descent. Callers must run catchUp before they look at the phase, since nothing
 * moves it by itself as time passes. All the draws come from one generator with a fixed seed, so
 * adding or removing a draw shifts every later result.
 */
#include "areas/MetroState.h"

#include "server/Account.h"
#include "server/Cooldowns.h"
#include "server/KeyValues.h"

namespace quor::practice {

namespace {

// "N" or "LOW-HIGH" within low ... high.
bool parseRange(const std::string &value, long long low, long long high, int &from, int &to)
{
    // Looks from the second character on, so a leading minus is not taken for the separator: "-5"
    // goes to wholeNumber whole, while "10-20" splits at position 2.
    const size_t dash = value.find('-', 1);
    long long a = 0, b = 0;
    if (dash == std::string::npos) {
        if (!wholeNumber(value, low, high, a))
            return false;
        b = a;
    } else if (!wholeNumber(value.substr(0, dash), low, high, a)
        || !wholeNumber(value.substr(dash + 1), low, high, b) || b < a) {
        return false;
    }
    // Written only after both ends have passed, so a bad value such as "20-10" leaves the old
    // range in place.
    from = int(a);
    to = int(b);
    return true;
}

// The reverse of parseRange: 5 and 5 give "5", 1 and 10 give "1-10".
std::string range(int from, int to)
{
    return from == to ? std::to_string(from) : std::to_string(from) + "-" + std::to_string(to);
}

} // namespace

// Both ends are included. Equal bounds return at once without using the generator, and the
// distribution is not given reversed bounds, which it does not allow.
int MetroState::draw(int low, int high)
{
    return high <= low ? low : std::uniform_int_distribution<int>(low, high)(random);
}

void MetroState::startSearch(bool rat, Cooldowns &cooldowns, double now)
{
    // Only a search begun in the hall refills the count; one begun in the tunnel goes on with what
    // is left.
    if (phase == Phase::Hall)
        searchesLeft = searchesPerDescent;
    ratLevel = 0;
    notice.clear();
    if (rat) {
        phase = Phase::RatSearching;
        // A draw from 1 to 100 compared with <= makes the percentage exact: at 70 the values 1 to
        // 70 find a rat, 0 finds none and 100 finds one every time.
        find = draw(1, 100) <= ratFoundPercent ? Find::Rat : Find::Nothing;
    } else {
        phase = Phase::Searching;
        // The rat is drawn only if nothing breaks, so its percentage applies to the remainder:
        // with break 20 and rat 10, 8 searches in 100 meet a rat on average.
        find = draw(1, 100) <= breakPercent ? Find::Break
            : draw(1, 100) <= ratPercent    ? Find::Rat
                                            : Find::Chance;
    }
    if (find == Find::Rat)
        ratLevel = draw(ratLow, ratHigh);
    chance = draw(chanceLow, chanceHigh);
    searchLength = rat ? ratSearchSeconds : searchSeconds;
    cooldowns.start("work", double(searchLength), now);
}

void MetroState::catchUp(Cooldowns &cooldowns, double now, bool finish)
{
    // Does nothing outside a running search, so it can be called on every request.
    if (phase != Phase::Searching && phase != Phase::RatSearching)
        return;
    const long long left = cooldowns.remaining("work", now);
    // A search of 300 seconds breaks once 150 or fewer remain, so it also counts as broken if
    // nobody looked until its time was over.
    if (find == Find::Break && (finish || left <= breakLeft())) {
        phase = Phase::Broken;
        // Restarts the cooldown with no length, so the unused half does not keep the player busy.
        cooldowns.start("work", 0, now);
    } else if (find != Find::Break && (finish || left == 0)) {
        phase = Phase::Tunnel;
        cooldowns.start("work", 0, now);
    }
}

long long MetroState::dig(Account &player)
{
    find = Find::Nothing; // the spot is dug
    // Digs are counted, not searches: a chance passed over costs nothing, while a dig without a
    // pick does. With 3 per descent the third dig leads back to the hall.
    if (--searchesLeft <= 0)
        phase = Phase::Hall;
    // A chance of 30 wins on draws 1 to 30. Without a pick no draw is made at all.
    if (!pick || draw(1, 100) > chance)
        return 0;
    const long long ore = draw(oreLow, oreHigh);
    player.ore += ore;
    return ore;
}

std::optional<std::string> MetroState::apply(const std::string &key, const std::string &value)
{
    if (key.rfind("metro.", 0) != 0)
        return std::nullopt;
    const std::string name = key.substr(6);
    long long n = 0;
    // The return type is spelled out so that {} means an empty text, which is success. In apply
    // itself {} would be nullopt, "not my key", which is why the searches branch returns
    // std::string().
    const auto seconds = [&](long long &field) -> std::string {
        if (!wholeNumber(value, 1, 86400, n))
            return key + " must be a whole number of game seconds from 1 to 86400";
        field = n;
        return {};
    };
    const auto percent = [&](int &field) -> std::string {
        if (!wholeNumber(value, 0, 100, n))
            return key + " must be a percentage from 0 to 100";
        field = int(n);
        return {};
    };
    const auto flag = [&](bool &field) -> std::string {
        const std::optional<bool> on = onOff(value);
        if (!on)
            return key + " must be 0 or 1";
        field = *on;
        return {};
    };
    const auto between = [&](long long low, long long high, int &from, int &to) -> std::string {
        if (!parseRange(value, low, high, from, to))
            return key + " must be N or LOW-HIGH within " + std::to_string(low) + " … "
                + std::to_string(high);
        return {};
    };
    if (name == "search")
        return seconds(searchSeconds);
    if (name == "ratsearch")
        return seconds(ratSearchSeconds);
    if (name == "searches") {
        if (!wholeNumber(value, 1, 1000, n))
            return key + " must be a whole number from 1 to 1000";
        searchesPerDescent = int(n);
        return std::string();
    }
    if (name == "chance")
        return between(1, 100, chanceLow, chanceHigh);
    if (name == "ratlevel")
        return between(1, 99, ratLow, ratHigh);
    if (name == "ore")
        return between(1, 1000, oreLow, oreHigh);
    if (name == "rat")
        return percent(ratPercent);
    if (name == "ratfound")
        return percent(ratFoundPercent);
    if (name == "break")
        return percent(breakPercent);
    if (name == "pick")
        return flag(pick);
    if (name == "counter")
        return flag(counter);
    if (name == "helmet")
        return flag(helmet);
    // The prefix has matched, so a misspelt name is an error and not nullopt, which would pass it
    // off as another area's key.
    return "unknown key: " + key;
}

// Writes each setting in the form apply reads, so the lines can be fed back. The progress of the
// descent is not included. A new key has to be added in both places.
std::string MetroState::describe() const
{
    return "metro.search=" + std::to_string(searchSeconds)
        + "\nmetro.ratsearch=" + std::to_string(ratSearchSeconds) + "\nmetro.searches="
        + std::to_string(searchesPerDescent) + "\nmetro.chance=" + range(chanceLow, chanceHigh)
        + "\nmetro.rat=" + std::to_string(ratPercent) + "\nmetro.ratlevel=" + range(ratLow, ratHigh)
        + "\nmetro.ratfound=" + std::to_string(ratFoundPercent)
        + "\nmetro.break=" + std::to_string(breakPercent) + "\nmetro.ore=" + range(oreLow, oreHigh)
        + "\nmetro.pick=" + (pick ? "1" : "0") + "\nmetro.counter=" + (counter ? "1" : "0")
        + "\nmetro.helmet=" + (helmet ? "1" : "0") + "\n";
}

} // namespace quor::practice
