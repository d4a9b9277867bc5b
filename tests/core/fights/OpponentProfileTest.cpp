// Reading an offered opponent and judging it against the limits.
#include "fights/OpponentProfile.h"
#include "FightPages.h"
#include "reading/Character.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

namespace quor::test {
namespace {

using namespace FightPages;

// The finished page carries each characteristic label twice, the opponent's after the earlier one.
// That is why the reader has to take the second occurrence.
QString alleyWith(const Opponent &o)
{
    return page(with(FightPages::opponent(o)));
}

TEST(OpponentProfileTest, ReadsNickClanLevelAndTheSecondOccurrenceOfEachCharacteristic)
{
    Opponent o;
    o.nick = QStringLiteral("Petya");
    o.clan = QStringLiteral("Ночные совы");
    o.level = 8;
    // Seven different values, so that a swapped label or a value from the first occurrence would
    // be noticed. Sum() covers the first six, 201 in all, and leaves out the 37.
    o.stats = { 31, 32, 33, 34, 35, 36, 37 };
    const OpponentProfile p = ReadOpponentProfile(alleyWith(o));
    EXPECT_EQ(p.Nick, QStringLiteral("Petya"));
    EXPECT_EQ(p.Clan, QStringLiteral("Ночные совы")); // the quotes of the page removed
    EXPECT_EQ(p.Level, 8);
    EXPECT_EQ(p.Characteristics, (std::array<int, 7> { 31, 32, 33, 34, 35, 36, 37 }));
    EXPECT_EQ(p.Sum(), 31 + 32 + 33 + 34 + 35 + 36);
    EXPECT_FALSE(p.unreadable());
}

// A missing clan is a normal answer, given as "0". A missing characteristic, level or opponent
// makes the whole profile unreadable.
TEST(OpponentProfileTest, UnreadableParts)
{
    struct Case {
        const char *name;
        QString page;
        QString clan;
        bool unreadable;
    };
    Opponent plain;
    // lastIndexOf() finds the opponent's label because it stands last. Five characters replace the
    // five of "label", so the rest of the page keeps its position.
    QString once = alleyWith(plain);
    // The opponent's "Сила" label written otherwise: it occurs only once on the page.
    once.replace(once.lastIndexOf(QStringLiteral("label><B>Сила")), 5, QStringLiteral("lbl>>"));
    QString noLevel = alleyWith(plain);
    noLevel.replace(QStringLiteral("[7]"), QStringLiteral("[?]"));
    const Case cases[] = {
        { "no clan link", alleyWith(plain), QStringLiteral("0"), false },
        { "a label only once", once, QStringLiteral("0"), true },
        { "a level that is no number", noLevel, QStringLiteral("0"), true },
        { "no opponent at all", page(Page {}), QStringLiteral("0"), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OpponentProfile p = ReadOpponentProfile(c.page);
        EXPECT_EQ(p.Clan, c.clan);
        EXPECT_EQ(p.unreadable(), c.unreadable);
    }
}

TEST(OpponentProfileTest, SuitabilityByLimitsIsInclusive)
{
    Settings s;
    s.OgrEnemyStrFrom = 10;
    s.OgrEnemyStrTo = 20;
    s.OgrEnemyCharismaTo = 5;
    const Character own;
    struct Case {
        int level;
        int strength;
        int charisma;
        bool suitable;
    };
    const Case cases[] = {
        { 5, 10, 5, true }, // every value on a bound
        { 7, 20, 0, true }, { 4, 15, 0, false }, // level below
        { 8, 15, 0, false }, // level above
        { 6, 9, 0, false }, { 6, 21, 0, false },
        { 6, 15, 6, false }, // charisma counts for the limits
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.strength << " " << c.charisma);
        OpponentProfile p;
        p.Level = c.level;
        // Index 1 is checked against the OgrEnemyStr limits and index 6 against
        // OgrEnemyCharismaTo. The zeros have to pass the limits that this test leaves at their
        // defaults.
        p.Characteristics = { 0, c.strength, 0, 0, 0, 0, c.charisma };
        EXPECT_EQ(IsSuitable(p, 5, 7, s, own), c.suitable);
    }
}

TEST(OpponentProfileTest, SumTestLeavesCharismaOutAndKeepsTheLevelBounds)
{
    Settings s;
    s.SearchOnSumCharacteristics = true;
    // With an own sum of 100 and a value of 1, an opponent with 99 is accepted and one with 100 is
    // not.
    s.SearchOnSumCharacteristicsValue = 1;
    s.OgrEnemyStrTo = 0; // the limits do not apply
    Character own;
    own.StatSum = 100;
    struct Case {
        int sum; // of the six
        int charisma;
        int level;
        bool suitable;
    };
    const Case cases[] = {
        { 99, 0, 6, true }, { 100, 0, 6, false }, { 99, 500, 6, true }, // charisma never counts
        { 50, 0, 8, false }, // level outside 5 ... 7
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sum);
        OpponentProfile p;
        p.Level = c.level;
        // The two parts add up to c.sum. The 50 at index 1 exceeds the strength limit of 0, so an
        // accepted opponent proves that the single limits are ignored in this mode.
        p.Characteristics = { c.sum - 50, 50, 0, 0, 0, 0, c.charisma };
        EXPECT_EQ(IsSuitable(p, 5, 7, s, own), c.suitable);
    }
}

} // namespace
} // namespace quor::test
