/*
 * Fills a template in one pass from left to right: render finds the next slot, copies the text
 * before it, adds the value and moves `done` behind the slot. Values are not searched again, so
 * braces inside a value come out as they are.
 */
#include "server/Template.h"

#include "server/Html.h"

#include <stdexcept>

namespace quor::practice::html {

namespace {

// The first slot of that name wins. The reference points into the caller's list, which outlives
// the render call.
const std::string &valueOf(std::string_view name, Slots slots)
{
    for (const auto &[slotName, value] : slots) {
        if (slotName == name)
            return value;
    }
    throw std::invalid_argument("no value for the slot " + std::string(name));
}

bool onlySpaces(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The markup at the indentation of its slot: every line after the first is indented
// (empty lines stay empty); line breaks at its end are dropped.
void appendIndented(std::string &out, std::string_view markup, std::string_view indent)
{
    while (!markup.empty() && markup.back() == '\n')
        markup.remove_suffix(1);
    // The first line gets no indent here because render has already copied the spaces before the
    // slot. With two spaces, "a\n\nb" becomes "a\n\n  b".
    for (size_t i = 0; i < markup.size(); ++i) {
        out += markup[i];
        if (markup[i] == '\n' && i + 1 < markup.size() && markup[i + 1] != '\n')
            out += indent;
    }
}

} // namespace

std::string render(std::string_view text, Slots slots)
{
    if (text.starts_with('\n'))
        text.remove_prefix(1);
    std::string out;
    out.reserve(text.size() * 2);
    size_t done = 0;
    for (;;) {
        const size_t open = text.find("{{", done);
        if (open == std::string_view::npos)
            break;
        const bool markup = text.substr(open).starts_with("{{{");
        const std::string_view closing = markup ? "}}}" : "}}";
        const size_t nameStart = open + (markup ? 3 : 2);
        const size_t close = text.find(closing, nameStart);
        if (close == std::string_view::npos)
            throw std::invalid_argument("a slot without its end");
        const std::string &value = valueOf(text.substr(nameStart, close - nameStart), slots);
        const size_t after = close + closing.size();
        if (!markup) {
            out += text.substr(done, open - done);
            out += escape(value);
            done = after;
            continue;
        }
        const size_t lineBreak = text.rfind('\n', open);
        const size_t lineStart = lineBreak == std::string_view::npos ? 0 : lineBreak + 1;
        // A second slot on the same line makes both not alone: one has text behind it, the other
        // has text before it.
        const bool alone = onlySpaces(text.substr(lineStart, open - lineStart))
            && (after == text.size() || text[after] == '\n');
        // "<ul>\n  {{{rows}}}\n</ul>" with empty rows gives "<ul>\n</ul>": the copy stops at the
        // line's start, and `done` skips the line break too.
        if (alone && value.find_first_not_of('\n') == std::string::npos) {
            out += text.substr(done, lineStart - done);
            done = after < text.size() ? after + 1 : after;
            continue;
        }
        out += text.substr(done, open - done);
        if (alone)
            appendIndented(out, value, text.substr(lineStart, open - lineStart));
        else
            out += value;
        done = after;
    }
    out += text.substr(done);
    return out;
}

} // namespace quor::practice::html
