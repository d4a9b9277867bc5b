/*
 * Rewrites a page's HTML into the form an old browser engine would give it back in, and picks
 * single values out of such text. serializeRoughly walks the page once and sends text through
 * keptText and tags through serializeTag, while comments are copied as they are. It is no real
 * parser: it relies on the regular markup of the practice pages, with attribute values in double
 * quotes. scanValue works separately on finished text by counting separators after a marker.
 */
#include "RoughSerializer.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace quor::practice::test {

namespace {

std::string upper(std::string text)
{
    // toupper needs an unsigned value, as a negative char is undefined for it.
    for (char &c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool isPlain(const std::string &value)
{
    // An empty value has to keep its quotes, or nothing would stand after the "=".
    if (value.empty())
        return false;
    for (char c : value) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.'
            && c != ':')
            return false;
    }
    return true;
}

// The entities the practice pages write in attribute values, as the browser reads them.
std::string decoded(std::string value)
{
    // "&amp;" comes last, so that "&amp;lt;" ends as "&lt;" and is not decoded a second time into
    // "<".
    for (const auto &[entity, c] : { std::pair { "&#39;", "'" }, { "&quot;", "\"" },
             { "&lt;", "<" }, { "&gt;", ">" }, { "&amp;", "&" } }) {
        // The search goes on behind the character just put in, so a new "&" cannot become part of
        // another match.
        for (size_t at = value.find(entity); at != std::string::npos;
             at = value.find(entity, at + 1))
            value.replace(at, std::string(entity).size(), c);
    }
    return value;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// A text node as the old engine kept it: nothing when it is only whitespace, else with
// every run of whitespace made one space.
std::string keptText(const std::string &text)
{
    std::string out;
    bool blank = false;
    for (char c : text) {
        // Whitespace only sets a flag here; the space is written when another character follows,
        // so "a \n b" becomes "a b".
        if (isBlank(c)) {
            blank = true;
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    // Text of whitespace alone has written nothing by now and disappears. The return also keeps
    // front() below from being called on empty text.
    if (out.empty())
        return out;
    if (isBlank(text.front()))
        out.insert(out.begin(), ' ');
    // Whitespace at the end has no character after it in the loop, so its space is added here.
    if (blank)
        out += ' ';
    return out;
}

// "width: 70%; color: red" → "WIDTH: 70%; COLOR: red"
std::string styleInCapitals(const std::string &style)
{
    std::string out;
    size_t start = 0;
    while (start < style.size()) {
        size_t end = style.find(';', start);
        if (end == std::string::npos)
            end = style.size();
        std::string declaration = style.substr(start, end - start);
        // Only the part before the first colon is the property name; later colons belong to the
        // value, which keeps its case.
        const size_t colon = declaration.find(':');
        if (colon != std::string::npos)
            declaration = upper(declaration.substr(0, colon)) + declaration.substr(colon);
        // The last declaration gets a ";" only if the source had one.
        out += declaration + (end < style.size() ? ";" : "");
        start = end + 1;
    }
    return out;
}

std::string serializeTag(const std::string &tag)
{
    // tag is the text between "<" and ">".
    size_t i = 0;
    std::string out = "<";
    // The slash of an end tag is copied first, so "/a" becomes "</A>".
    if (tag[i] == '/')
        out += tag[i++];
    const size_t nameStart = i;
    while (i < tag.size() && std::isalnum(static_cast<unsigned char>(tag[i])))
        ++i;
    out += upper(tag.substr(nameStart, i - nameStart));
    while (i < tag.size()) {
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        const size_t attrStart = i;
        while (i < tag.size() && tag[i] != '=' && !std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        const std::string name = tag.substr(attrStart, i - attrStart);
        // Whitespace at the end of the tag leaves an empty name, which ends the loop.
        if (name.empty())
            break;
        std::string value;
        if (i >= tag.size() || tag[i] != '=') {
            out += " " + name; // a boolean attribute
            continue;
        }
        // Skips the "=" and the opening quote; the value then runs to the next double quote.
        i += 2; // ="
        const size_t close = tag.find('"', i);
        value = decoded(tag.substr(i, close - i));
        i = close + 1;
        if (name == "style")
            value = styleInCapitals(value);
        // id="currenthp" becomes id=currenthp, while data- attributes and values with other
        // characters, such as "/" or "(", stay quoted.
        const bool quoted = name.rfind("data-", 0) == 0 || !isPlain(value);
        // A decoded value may contain a double quote, and then single quotes go around it.
        const char quote = value.find('"') == std::string::npos ? '"' : '\'';
        out += " " + name + "=" + (quoted ? quote + value + quote : value);
    }
    return out + ">";
}

} // namespace

std::string serializeRoughly(const std::string &html)
{
    const size_t start = html.find("<html");
    const size_t end = html.rfind("</html>");
    // Keeps the html element and drops what stands around it, such as the doctype; the 7 is the
    // length of "</html>". The page must contain "<html", since substr throws without it.
    const std::string source = html.substr(start, end + 7 - start);
    std::string out;
    size_t i = 0;
    while (i < source.size()) {
        if (source[i] != '<') {
            const size_t next = std::min(source.find('<', i), source.size());
            out += keptText(source.substr(i, next - i));
            i = next;
            continue;
        }
        // Comments are handled before tags, because a ">" inside one would otherwise end it too
        // early.
        if (source.compare(i, 4, "<!--") == 0) {
            const size_t close = source.find("-->", i) + 3;
            out += source.substr(i, close - i);
            i = close;
            continue;
        }
        // The first ">" ends the tag, so attribute values have to write theirs as "&gt;".
        const size_t close = source.find('>', i);
        out += serializeTag(source.substr(i + 1, close - i - 1));
        i = close + 1;
    }
    for (size_t at = out.find("&amp;"); at != std::string::npos; at = out.find("&amp;", at + 1))
        out.replace(at, 5, "&");
    return out;
}

// Returns what follows the k-th separator counted from the marker, up to the terminator. In
// "currenthp>700</SPAN>" with marker "currenthp", separator ">", k = 1 and terminator "<" that is
// "700". Without the marker counting starts at the beginning of the text; with fewer than k
// separators the result is empty.
std::string scanValue(const std::string &text, const std::string &marker, char separator, int k,
    char terminator, bool afterHColon)
{
    const size_t found = text.find(marker);
    const size_t start = found == std::string::npos ? 0 : found;
    std::string value;
    int count = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        // A further separator inside the value is still added, but it raises count past k, and
        // nothing is collected after it.
        if (count == k) {
            if (c == terminator)
                break;
            value += c;
        }
        // With afterHColon a separator counts only directly behind "H:"; the check of i keeps the
        // look back inside the text.
        const bool counts = c == separator
            && (!afterHColon || (i >= 2 && text[i - 2] == 'H' && text[i - 1] == ':'));
        if (counts)
            ++count;
    }
    return value;
}

} // namespace quor::practice::test
