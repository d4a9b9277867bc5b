/*
 * Keeps the hunting club's orders, victims and remembered hunts, and turns them to and from
 * "key=value" settings. A finished fight is matched to a victim by nick; its id is stored whether
 * it was won or lost, and a win with an order left also uses up that order and removes the victim.
 * Settings are checked before they are stored, so a rejected value leaves the state as it was.
 */
#include "areas/HuntClubState.h"

#include "server/KeyValues.h"

#include <algorithm>
#include <sstream>

namespace quor::practice {

namespace {

// Bounds huntFights: the 101st hunt pushes out the oldest id, and isHunt then no longer recognises
// that fight.
constexpr size_t HuntsKept = 100;

std::string trimmed(const std::string &text)
{
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    // The last position is inclusive, hence the + 1: for "  a b " begin is 2 and the last
    // character is at 4, so 3 characters remain, "a b".
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// "Nick; level=9; clan=Совы; hides": an error text, empty on success.
std::string parseVictim(const std::string &text, HuntClubState::Victim &victim)
{
    // The first part is the nick; the others may come in any order, and a repeated one overrides
    // the earlier. On an error the victim may be half filled, so the caller must discard it.
    std::istringstream parts(text);
    std::string part;
    std::getline(parts, part, ';');
    victim.nick = trimmed(part);
    if (victim.nick.empty())
        return "victim needs a nick";
    while (std::getline(parts, part, ';')) {
        part = trimmed(part);
        const size_t equals = part.find('=');
        // Without "=", find gives npos and the whole part becomes the name with an empty value. A
        // bare "clan" is therefore an error, and so is "hides=1", since "hides" is compared with
        // the whole part.
        const std::string name = part.substr(0, equals);
        const std::string value
            = equals == std::string::npos ? std::string() : part.substr(equals + 1);
        long long n = 0;
        if (name == "level" && wholeNumber(value, 1, 99, n))
            victim.level = int(n);
        else if (name == "clan" && !value.empty())
            victim.clan = value;
        else if (part == "hides")
            victim.hides = true;
        else
            return "bad victim part: " + part;
    }
    return {};
}

} // namespace

// The pointer leads into the vector, so adding or removing victims can invalidate it. With
// duplicate nicks the first entry is found.
const HuntClubState::Victim *HuntClubState::find(const std::string &nick) const
{
    const auto it = std::find_if(
        victims.begin(), victims.end(), [&](const Victim &v) { return v.nick == nick; });
    return it == victims.end() ? nullptr : &*it;
}

void HuntClubState::fought(const std::string &opponent, int fight, bool won)
{
    if (!find(opponent))
        return;
    huntFights.push_back(fight);
    if (huntFights.size() > HuntsKept)
        huntFights.erase(huntFights.begin());
    // A lost hunt, or a win with no orders left, stays remembered but keeps the victim on the list
    // and the orders at no less than zero.
    if (!won || orders <= 0)
        return;
    --orders;
    // The search is sure to succeed, as find has matched the nick and the list has not changed
    // since. Only the first entry is erased; a duplicate stays for another hunt.
    victims.erase(std::find_if(
        victims.begin(), victims.end(), [&](const Victim &v) { return v.nick == opponent; }));
}

bool HuntClubState::isHunt(int fight) const
{
    return std::find(huntFights.begin(), huntFights.end(), fight) != huntFights.end();
}

// Three outcomes: nullopt means the key is not one of the club's, an empty string means it was
// stored, and other text is the error to show.
std::optional<std::string> HuntClubState::apply(const std::string &key, const std::string &value)
{
    long long n = 0;
    if (key == "huntorders") {
        if (!wholeNumber(value, 0, 1000, n))
            return std::string("huntorders must be a whole number from 0 to 1000");
        orders = int(n);
        return std::string();
    }
    if (key == "huntperpage") {
        if (!wholeNumber(value, 1, 100, n))
            return std::string("huntperpage must be a whole number from 1 to 100");
        perPage = int(n);
        return std::string();
    }
    if (key == "huntlist") {
        const auto on = onOff(value);
        if (!on)
            return std::string("huntlist must be 0 or 1");
        listShown = *on;
        return std::string();
    }
    if (key == "victims") {
        if (value != "none")
            return std::string("victims=none is the only value (it clears the list)");
        victims.clear();
        return std::string();
    }
    if (key == "victim") {
        Victim victim;
        if (std::string error = parseVictim(value, victim); !error.empty())
            return error;
        victims.push_back(victim);
        return std::string();
    }
    return std::nullopt;
}

// Writes settings in the form apply reads, one victim to a line. As "victim" appends, applying the
// text to a state that has victims needs victims=none first. The remembered hunts are left out.
std::string HuntClubState::describe() const
{
    std::string text = "huntorders=" + std::to_string(orders) + "\nhuntlist="
        + (listShown ? "1" : "0") + "\nhuntperpage=" + std::to_string(perPage) + "\n";
    for (const Victim &v : victims) {
        text += "victim=" + v.nick + "; level=" + std::to_string(v.level);
        if (!v.clan.empty())
            text += "; clan=" + v.clan;
        text += v.hides ? "; hides\n" : "\n";
    }
    return text;
}

} // namespace quor::practice
