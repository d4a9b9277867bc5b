/*
 * Keeps the people an alley search can offer, in two lists: those read from scenario text and
 * those made up on demand. A search goes round the scenario list from a cursor and makes someone
 * up only when nobody there fits. Both lists take ids from one counter, so an id names one person
 * whichever list holds it. Lookups by id or nick go through the scenario list first.
 */
#include "areas/Crowd.h"

#include "server/KeyValues.h"

#include <algorithm>
#include <sstream>

namespace quor::practice {

namespace {

// Strips spaces only; text of nothing but spaces becomes empty.
std::string trimmed(const std::string &text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Sets one named field and returns an error text, empty on success. On an error the opponent may
// be half filled, which does no harm because addFromText() then drops it.
std::string setField(Opponent &o, const std::string &name, const std::string &value)
{
    long long n = 0;
    if (name == "level") {
        if (!wholeNumber(value, 1, 99, n))
            return "level must be 1 to 99";
        o.level = int(n);
    } else if (name == "clan") {
        o.clan = value;
    } else if (name == "side") {
        if (value != "resident" && value != "arrived")
            return "side must be resident or arrived";
        o.resident = value == "resident";
    } else if (name == "stats") {
        std::istringstream list(value);
        std::string item;
        size_t i = 0;
        while (std::getline(list, item, ',')) {
            // The index is checked before the write below, so an eighth number is an error and not
            // a write past the array.
            if (i >= CharacteristicCount || !wholeNumber(trimmed(item), 0, 100000, n))
                return "stats must be seven numbers from 0 to 100000";
            o.stats[i++] = int(n);
        }
        if (i != CharacteristicCount)
            return "stats must be seven numbers from 0 to 100000";
    } else if (name == "loot" || name == "ore" || name == "loss") {
        if (!wholeNumber(value, 0, 2'000'000'000, n))
            return name + " must be a whole number of 0 or more";
        (name == "loot" ? o.loot : name == "ore" ? o.ore : o.loss) = n;
    } else if (name == "result") {
        if (value == "win")
            o.result = FightResult::PlayerWins;
        else if (value == "lose")
            o.result = FightResult::PlayerLoses;
        else if (value == "auto")
            o.result = FightResult::ByStrength;
        else
            return "result must be win, lose or auto";
    } else {
        return "unknown opponent field: " + name;
    }
    return {};
}

} // namespace

std::string Crowd::addFromText(const std::string &text)
{
    std::istringstream parts(text);
    std::string part;
    Opponent o;
    std::getline(parts, part, ';');
    o.nick = trimmed(part);
    // A "=" in the first part means the nick was left out, as in "level=5; clan=X".
    if (o.nick.empty() || o.nick.find('=') != std::string::npos)
        return "an opponent starts with a nick: opponent=Nick; level=5; ...";
    while (std::getline(parts, part, ';')) {
        part = trimmed(part);
        if (part.empty())
            continue;
        // The split is at the first "=", so a value may itself contain one.
        const size_t eq = part.find('=');
        if (eq == std::string::npos)
            return "opponent fields are name=value: " + part;
        if (const std::string error
            = setField(o, trimmed(part.substr(0, eq)), trimmed(part.substr(eq + 1)));
            !error.empty())
            return error;
    }
    // The id is taken only once the whole text has been accepted, so a rejected text uses up no
    // number and leaves the list as it was.
    o.id = m_nextId++;
    m_listed.push_back(std::move(o));
    return {};
}

// The id counter and the random generator run on, so an id handed out before the clearing does not
// come to mean somebody else.
void Crowd::clear()
{
    m_listed.clear();
    m_madeUp.clear();
    m_cursor = 0;
}

bool Crowd::fits(const Opponent &o, SearchKind kind, int level, int minLevel, int maxLevel)
{
    switch (kind) {
    case SearchKind::Equal:
        return o.level == level;
    case SearchKind::Weaker:
        return o.level < level;
    case SearchKind::Stronger:
        return o.level > level;
    case SearchKind::LevelRange:
        return o.level >= minLevel && o.level <= maxLevel;
    // Nobody fits a search by name here; findByNick() is the lookup for that.
    case SearchKind::Name:
        break;
    }
    return false;
}

// The result refers to an element of a vector, so use it before the next call that adds, makes up
// or clears people.
const Opponent &Crowd::next(SearchKind kind, int level, int minLevel, int maxLevel)
{
    // Tries each scenario opponent once, starting at the cursor and wrapping round. With three
    // listed and the cursor at 2 the order is 2, 0, 1, so a sole fitting opponent is offered again
    // every time.
    for (size_t step = 0; step < m_listed.size(); ++step) {
        const size_t i = (m_cursor + step) % m_listed.size();
        if (fits(m_listed[i], kind, level, minLevel, maxLevel)) {
            // May equal the list's size; the remainder above brings it back to 0.
            m_cursor = i + 1;
            return m_listed[i];
        }
    }
    return makeUp(kind, level, minLevel, maxLevel);
}

const Opponent &Crowd::makeUp(SearchKind kind, int level, int minLevel, int maxLevel)
{
    static const char *const names[] = { "Громила", "Шустрый", "Бритва", "Кирпич", "Сиплый",
        "Валет", "Штырь", "Лысый", "Бугай", "Чиж", "Косой", "Малой" };
    // The upper bound is raised to the lower if needed, as the distribution requires low <= high.
    // The generator has a fixed seed, so adding or reordering draws changes the people made up
    // afterwards.
    const auto draw = [this](int low, int high) {
        return std::uniform_int_distribution<int>(low, std::max(low, high))(m_random);
    };
    Opponent o;
    o.id = m_nextId++;
    // The draw's bounds must match the twelve names. Id 1001 gives the ending "_1"; the endings
    // repeat after a thousand ids.
    o.nick = std::string(names[draw(0, 11)]) + "_" + std::to_string(o.id % 1000);
    switch (kind) {
    case SearchKind::Weaker:
        o.level = std::max(1, level - draw(1, 2));
        break;
    case SearchKind::Stronger:
        o.level = std::min(99, level + draw(1, 2));
        break;
    case SearchKind::LevelRange:
        // The range may come reversed, so its ends are sorted before the draw, and the result is
        // held to 1 to 99.
        o.level
            = std::clamp(draw(std::min(minLevel, maxLevel), std::max(minLevel, maxLevel)), 1, 99);
        break;
    default:
        o.level = level;
    }
    // Level 5 gives each characteristic 10 to 17.
    for (int &stat : o.stats)
        stat = draw(o.level * 2, o.level * 3 + 2);
    o.resident = draw(0, 1) == 1;
    // One person in three gets a clan.
    if (draw(0, 2) == 0)
        o.clan = draw(0, 1) ? "Ночные волки" : "Братва";
    // Level 5 gives 500 to 1250 coins.
    o.loot = o.level * 100LL + draw(0, o.level * 150);
    o.ore = draw(0, 3) == 0 ? 1 : 0;
    // At the cap the oldest made-up person goes, and find() no longer knows that id.
    if (m_madeUp.size() >= madeUpCapacity)
        m_madeUp.erase(m_madeUp.begin());
    m_madeUp.push_back(std::move(o));
    return m_madeUp.back();
}

const Opponent *Crowd::find(int id) const
{
    for (const auto *people : { &m_listed, &m_madeUp }) {
        for (const Opponent &o : *people) {
            if (o.id == id)
                return &o;
        }
    }
    return nullptr;
}

// When two people share a nick, the scenario's opponent is found before a made-up one.
const Opponent *Crowd::findByNick(const std::string &nick) const
{
    for (const auto *people : { &m_listed, &m_madeUp }) {
        for (const Opponent &o : *people) {
            if (o.nick == nick)
                return &o;
        }
    }
    return nullptr;
}

// Writes nick, level, clan and characteristics only; loot, ore, loss, side and result are not in
// the line.
std::string Crowd::describe() const
{
    std::string text;
    for (const Opponent &o : m_listed) {
        text += "opponent=" + o.nick + "; level=" + std::to_string(o.level);
        if (!o.clan.empty())
            text += "; clan=" + o.clan;
        text += "; stats=";
        for (size_t i = 0; i < CharacteristicCount; ++i)
            text += (i ? "," : "") + std::to_string(o.stats[i]);
        text += "\n";
    }
    return text;
}

} // namespace quor::practice
