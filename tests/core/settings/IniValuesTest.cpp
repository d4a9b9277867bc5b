/*
 * Checks the value formats of the settings file as plain functions: integers, string lists kept as
 * hex dumps, strict hex and the Windows-1251 code page. Tables pair an input with its exact
 * result, and the round-trip tests feed one function's output to its inverse. No settings file or
 * store takes part, so a failure here points at the conversion itself.
 */
#include "settings/IniValues.h"
#include "settings/Cp1251.h"

#include <gtest/gtest.h>

#include <optional>

namespace quor {
namespace {

using namespace IniValues;

TEST(IniValues, IntegersFollowTheReadingRules)
{
    // A nullopt row is a refusal, which the caller can tell from a real 0. Hex is a 32-bit
    // pattern, so $FFFFFFFF is -1, while decimal must fit the signed range. Leading hex zeros do
    // not count: 0x000000001F is 31, but the nine significant digits of $123456789 are refused.
    const struct {
        const char *text = nullptr;
        std::optional<qint32> value {};
    } cases[] = {
        { "0", 0 },
        { "42", 42 },
        { "-7", -7 },
        { "+7", 7 },
        { "0x1F", 31 },
        { "0X1f", 31 },
        { "$1F", 31 },
        { "-$10", -16 },
        { "$FFFFFFFF", -1 },
        { "2147483647", 2147483647 },
        { "-2147483648", std::numeric_limits<qint32>::min() },
        { "2147483648", std::nullopt },
        { "99999999999999999999", std::nullopt },
        { "", std::nullopt },
        { "-", std::nullopt },
        { "$", std::nullopt },
        { "0x", std::nullopt },
        { "$123456789", std::nullopt },
        { "0x000000001F", 31 },
        { "$0000000000", 0 },
        { "$00123456789", std::nullopt },
        { "true", std::nullopt },
        { "1.5", std::nullopt },
        { "12abc", std::nullopt },
        { " 5", std::nullopt },
        { "5 ", std::nullopt },
        { "0xG", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseInteger(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(IniValues, ListsAreUpperCaseHexOfCrLfTextInWindows1251)
{
    // Each line ends in 0D0A, the last one too, so an empty list ("") stays distinct from a list
    // of one empty line ("0D0A").
    EXPECT_EQ(encodeList({ "ab" }), "61620D0A");
    EXPECT_EQ(encodeList({}), "");
    EXPECT_EQ(encodeList({ "" }), "0D0A");
    EXPECT_EQ(encodeList({ "a", "b" }), "610D0A620D0A");
    // Cyrillic in the code page; characters it lacks become "?", a surrogate pair one "?".
    EXPECT_EQ(encodeList({ QString::fromUtf8("Ёж") }), "A8E60D0A");
    EXPECT_EQ(encodeList({ QString::fromUtf8("中😀") }), "3F3F0D0A");
}

TEST(IniValues, ListsReadLeniently)
{
    // The mark picks the decoding: C3A5 is the single character å only because EFBBBF stands
    // first.
    const struct {
        const char *value = nullptr;
        QStringList lines;
    } cases[] = {
        { "61620D0A", { "ab" } }, { "61620d0a", { "ab" } },
        { "6162ZZ", { "ab" } }, // stops at the first character that is not hex
        { "616", { "a" } }, // odd last digit ignored
        { "", {} }, { "ZZ", {} },
        { "610D620A630D0A64", { "a", "b", "c", "d" } }, // CR, LF, CR LF, no final break
        { "610D0A0D0A", { "a", "" } }, // only the final break makes no line
        { "EFBBBF61C3A50D0A", { QString::fromUtf8("aå") } }, // UTF-8 mark
        { "FFFE61003004", { QString::fromUtf8("aа") } }, // UTF-16 LE mark
        { "FEFF00610430", { QString::fromUtf8("aа") } }, // UTF-16 BE mark
        { "C0E1E2", { QString::fromUtf8("Абв") } }, // Windows-1251
    };
    for (const auto &c : cases)
        EXPECT_EQ(decodeList(QString::fromLatin1(c.value)), c.lines) << c.value;
}

TEST(IniValues, ListRoundTripKeepsEveryLine)
{
    // The empty line and the outer spaces are what a reader that skips or trims would lose.
    const QStringList lines = { QString::fromUtf8("Вася=01.02.2024 10:00:00"), "", "  spaced  ",
        QString::fromUtf8("клан [Тег]") };
    EXPECT_EQ(decodeList(encodeList(lines)), lines);
}

TEST(IniValues, StrictHexTellsProtectedFromPlain)
{
    // The length is given because the literal starts with a zero byte, which would otherwise end
    // it.
    EXPECT_EQ(fromHexStrict(u"00FFab"), QByteArray("\x00\xFF\xAB", 3));
    EXPECT_FALSE(fromHexStrict(u""));
    EXPECT_FALSE(fromHexStrict(u"ABC"));
    EXPECT_FALSE(fromHexStrict(u"secret"));
    EXPECT_FALSE(fromHexStrict(u"ABCDEG"));
}

TEST(Cp1251, EveryByteRoundTrips)
{
    QByteArray all;
    // This includes 0x98, which Windows-1251 leaves unassigned; decode must still give it
    // something that encode maps back.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(Cp1251::encode(Cp1251::decode(all)), all);
    EXPECT_EQ(Cp1251::decode("\xC0\xFF\xB9\x88"), QString::fromUtf8("Ая№€"));
}

} // namespace
} // namespace quor
