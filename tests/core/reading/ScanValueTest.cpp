/*
 * Pins down the two building blocks for reading numbers from a page: ScanValue, which cuts a piece
 * of text out behind a marker, and the NumberText functions, which turn such a piece into an
 * integer or refuse it. Both are free of state, so each test is one loop over a table of inputs
 * and expected results. The scan never fails outright: an absent marker or too few separators
 * still give some text, possibly none, and it is the conversion that rejects what is no number.
 */
#include "reading/ScanValue.h"
#include "reading/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using quor::ScanValue;
using quor::Separator;

// One call of ScanValue with its result. For example, from `<DIV` with `>` and a k of 4, the
// counted brackets are those of `<DIV class=a>`, `<B>`, `</B>` and `<I>`, so collecting starts at
// 42 and ends at the next `<`.
struct ScanCase {
    const char *name;
    const char16_t *text;
    const char16_t *marker;
    // Either a plain character or a character that counts only directly behind a given text. In
    // `H: 1 H: 2` the space after the 1 is ordinary text and is collected, while the space after
    // the second `H:` is a separator and ends the value: `1 H: `.
    Separator separator;
    // With 0 no separator is awaited, and the value starts with the marker's own first character.
    int k;
    char16_t terminator;
    const char16_t *expected;
};

// Separators are counted from the marker's first character; the k-th one is not
// collected; a later separator is collected and ends the value.
const ScanCase scanCases[] = {
    { "the marker's own separator counts", u"<B>1</B><SPAN id=currenthp>850</SPAN>", u"currenthp>",
        u'>', 1, u'<', u"850" },
    { "later separators count after the marker", u"<P>x</P><DIV class=a><B>9</B><I>42</I>", u"<DIV",
        u'>', 4, u'<', u"42" },
    { "absent marker scans from the first character", u">5<x>7<", u"nothing", u'>', 1, u'<', u"5" },
    { "absent marker takes what follows the page's k-th separator", u"a>b>34<", u"nothing", u'>', 2,
        u'<', u"34" },
    { "empty marker is the page start", u"a>12<", u"", u'>', 1, u'<', u"12" },
    { "a separator while collecting is collected and ends it", u"m>ab>cd<", u"m", u'>', 1, u'<',
        u"ab>" },
    { "terminator ends the value and is not collected", u"m>ab<cd>ef", u"m", u'>', 1, u'<', u"ab" },
    { "terminator right after the k-th separator gives empty", u"m><ab", u"m", u'>', 1, u'<', u"" },
    { "no terminator collects to the end of the text", u"m>abc", u"m", u'>', 1, u'<', u"abc" },
    { "fewer than k separators give empty", u"m>ab<", u"m", u'>', 2, u'<', u"" },
    { "only the first marker counts", u"x=1;x=2;", u"x", u'=', 1, u';', u"1" },
    { "k of 0 collects from the marker itself", u"ab<c", u"a", u'>', 0, u'<', u"ab" },
    { "nick stops at the first space", u"<IMG class=avatar src=a.png></A><B>Vasya Pupkin</B>",
        u"<IMG class=avatar", u'>', 3, u' ', u"Vasya" },
    { "a space counts only right after H:", u"<I class=end>+5</I> A: 9 H: 70",
        u"<I class=end>+5</I>", Separator(u' ', u"H:"), 1, u'0', u"7" },
    { "H: before the marker does not count", u"H: 4<I class=end>+5</I> A: 9",
        u"<I class=end>+5</I>", Separator(u' ', u"H:"), 1, u'0', u"" },
    { "the look-back may reach before the marker", u"xH:<I> 8", u"<I>", Separator(u'<', u"H:"), 1,
        u'0', u"I> 8" },
    { "the look-back before the text start matches nothing", u" 5 H: 6", u"nothing",
        Separator(u' ', u"H:"), 1, u'0', u"6" },
    { "a preceded separator met while collecting ends the value", u"H: 1 H: 2", u"H",
        Separator(u' ', u"H:"), 1, u'0', u"1 H: " },
};

TEST(ScanValue, CollectsAfterTheKthSeparator)
{
    for (const ScanCase &c : scanCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            ScanValue(QStringView(c.text), QStringView(c.marker), c.separator, c.k, c.terminator),
            QStringView(c.expected).toString());
    }
}

// The same text through both conversions; nullopt means that it is refused.
struct NumberCase {
    const char16_t *text;
    std::optional<int> plain;
    std::optional<int> withoutSeparators;
};

// The last values that still convert; the table also has their neighbours one step outside, which
// must be refused instead of wrapping round.
constexpr int maxInt = std::numeric_limits<int>::max();
constexpr int minInt = std::numeric_limits<int>::min();

// Points and commas are dropped wherever they stand and have no decimal meaning, so `1.234,5`
// becomes 12345. Spaces are not dropped, which is why `1 234` is refused by both functions, and a
// text of separators alone leaves no digits to convert.
const NumberCase numberCases[] = {
    { u"850", 850, 850 }, { u"+5", 5, 5 }, { u"-5", -5, -5 }, { u"007", 7, 7 },
    { u"2147483647", maxInt, maxInt }, { u"-2147483648", minInt, minInt },
    { u"2147483648", std::nullopt, std::nullopt }, { u"-2147483649", std::nullopt, std::nullopt },
    { u"99999999999999999999", std::nullopt, std::nullopt }, { u"12,345", std::nullopt, 12345 },
    { u"12.345", std::nullopt, 12345 }, { u"1.234,5", std::nullopt, 12345 },
    { u"", std::nullopt, std::nullopt }, { u"-", std::nullopt, std::nullopt },
    { u"+-1", std::nullopt, std::nullopt }, { u",.", std::nullopt, std::nullopt },
    { u" 5", std::nullopt, std::nullopt }, { u"5 ", std::nullopt, std::nullopt },
    { u"1 234", std::nullopt, std::nullopt }, { u"1e3", std::nullopt, std::nullopt },
    { u"0x10", std::nullopt, std::nullopt },
    { u"\u0661\u0662", std::nullopt, std::nullopt }, // digits of another script
};

TEST(NumberText, DecimalIntegersWithinThirtyTwoBits)
{
    for (const NumberCase &c : numberCases) {
        SCOPED_TRACE(QStringView(c.text).toString().toStdString());
        EXPECT_EQ(quor::toNumber(QStringView(c.text)), c.plain);
        EXPECT_EQ(quor::toNumberWithoutSeparators(QStringView(c.text)), c.withoutSeparators);
    }
}

} // namespace
