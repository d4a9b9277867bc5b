/*
 * Picks single values out of a page's text by searching for fixed markers and counting separators
 * from there, without parsing the markup. The readers for an opponent and for a fight's result
 * share one scanning helper, which turns a missing marker into empty text, so a value that is not
 * found shows up as an empty or "0" field. The timer check stands apart and measures a distance in
 * characters, not bytes. Nothing is kept between calls.
 */
#include "StreetReading.h"

#include "server/Account.h"

namespace quor::practice::test {

namespace {

constexpr size_t none = std::string::npos;

// From `from`, the text after the `k`-th `separator`, up to `terminator`.
std::string after(const std::string &text, size_t from, char separator, int k, char terminator)
{
    // Callers hand in the result of find unchecked; a marker that was not found ends here as empty
    // text.
    if (from == none)
        return {};
    size_t at = from;
    for (int i = 0; i < k; ++i) {
        at = text.find(separator, at);
        if (at == none)
            return {};
        ++at;
    }
    const size_t end = text.find(terminator, at);
    return end == none ? std::string() : text.substr(at, end - at);
}

} // namespace

OpponentRead readOpponent(const std::string &text)
{
    OpponentRead read;
    const size_t fighter = text.find("<DIV class=fighter2");
    if (fighter != none) {
        const size_t player = text.find("\"/player/", fighter);
        const size_t link = player == none ? none : text.find("/\">", player);
        // link + 2 is the ">" that closes the link's tag, so counting one separator lands on the
        // nick.
        if (link != none)
            read.nick = after(text, link + 2, '>', 1, '<');
    }
    read.clan = "0";
    if (fighter != none && text.find("></I><A href=\"/clan/", fighter) != none) {
        const size_t title = text.find("n title=", text.find("class=fighter2"));
        if (title != none) {
            // "n title=" is 8 characters long. The value may be quoted or not, so it is cut at "
            // src=" and its quotes are dropped.
            const size_t start = title + 8;
            std::string clan = text.substr(start, text.find(" src=", start) - start);
            std::erase(clan, '"');
            read.clan = clan;
        }
    }
    const size_t level = text.find("l>[", text.find("class=fighter2"));
    if (level != none)
        read.level = text.substr(level + 3, text.find(']', level) - level - 3);
    for (size_t i = 0; i < 7; ++i) {
        const std::string label = std::string("label><B>") + characteristicNames()[i] + "</B>";
        const size_t first = text.find(label);
        // The first label belongs to the player's own values, the second to the opponent.
        const size_t second = first == none ? none : text.find(label, first + 1);
        // In "label><B>Сила</B><SPAN class=num>15<" the fourth ">" stands right before the 15.
        read.stats[i] = after(text, second, '>', 4, '<');
    }
    return read;
}

OutcomeRead readOutcome(const std::string &text)
{
    OutcomeRead read;
    read.hasResult = text.find("Результат боя №") != none;
    const size_t winner = text.find("<DIV>Победитель: ");
    // Counting starts at the marker itself, so the ">" of its "<DIV>" is the first of the three.
    read.winner = after(text, winner, '>', 3, ' ');
    size_t money = text.find("получает <SPAN class=tugriki");
    if (money == none)
        money = text.find("получает <SPAN class=\"tugriki\"");
    read.money = after(text, money, '>', 1, '<');
    const size_t expa = text.find("class=expa");
    read.experience = expa == none ? "0" : after(text, expa, '>', 1, '<');
    const size_t icon = text.find("/images/ico_krist1.png");
    read.ore = "0";
    if (icon != none) {
        size_t gap = icon;
        while (gap > 0 && !(text[gap - 1] == ' ' && text[gap] == '<'))
            --gap;
        const size_t end = gap - 1; // the space before the icon's tag
        const size_t start = text.rfind(' ', end - 1) + 1;
        read.ore = text.substr(start, end - start);
    }
    return read;
}

bool timerNearRestMarker(const std::string &text, const std::string &timer)
{
    const size_t marker = text.find("Отдохните после драки:");
    if (marker == none)
        return false;
    const size_t at = text.find(timer, marker);
    if (at == none)
        return false;
    size_t characters = 0; // UTF-8: every byte that does not continue a character
    // The count begins at the marker's first letter, so its own 22 characters are part of the 120.
    // In bytes the Cyrillic letters would count double.
    for (size_t i = marker; i < at; ++i)
        characters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return characters < 120;
}

} // namespace quor::practice::test
