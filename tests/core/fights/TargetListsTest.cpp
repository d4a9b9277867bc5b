// The white and black lists in the notebook's control values: exclusion, the merged black
// list and the target choice, the rules after a fight, the "добавить" buttons.
#include "FightTestSupport.h"

namespace quor::test {
namespace {

using L = TargetLists;

// Works on the same control values that the bot's lists read and write, so a test can prepare a
// list, call a rule and compare the lines in order.
class TargetListsTest : public FightTest {
protected:
    TargetLists &lists() { return h.bot().fights().lists(); }
    QStringList lines(const QString &list) const { return h.controls.lines(list); }
    void set(const QString &list, const QStringList &lines) { h.controls.setLines(list, lines); }
    // A stamp `minutes` before now, in the lists' format.
    QString ago(double minutes) const
    {
        // Counted from the fixture's now(), the same clock that the lists were given, so the ages
        // are exact and do not depend on the real time.
        return h.dates.format(now().addMSecs(qint64(-minutes * 60000)));
    }
};

// The white list setting covers both nicks and clans. The clan setting needs no list: it excludes
// an opponent of any clan, and "0" counts as having none.
TEST_F(TargetListsTest, ExclusionByWhiteListsAndClan)
{
    set(L::WhiteListNicks, { QStringLiteral("Friend") });
    set(L::WhiteListClans, { QStringLiteral("Совы") });
    struct Case {
        bool whiteLists;
        bool inClan;
        const char *nick;
        const char *clan;
        L::Exclusion expected;
    };
    const Case cases[] = {
        { true, false, "Friend", "0", L::Exclusion::WhiteListNick },
        { true, false, "friend", "0", L::Exclusion::None }, // exact and case-sensitive
        { true, false, "Other", "Совы", L::Exclusion::WhiteListClan },
        { false, false, "Friend", "Совы", L::Exclusion::None },
        { false, true, "Other", "Совы", L::Exclusion::InClan },
        { false, true, "Other", "0", L::Exclusion::None },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nick);
        h.settings.NotAttackPlayersFromWhiteList = c.whiteLists;
        h.settings.NotAttackPlayersInClan = c.inClan;
        EXPECT_EQ(
            lists().exclusion(QString::fromUtf8(c.nick), QString::fromUtf8(c.clan)), c.expected);
    }
}

// A name that stands in several lists keeps the line of the list that comes first, so "Both" has
// the stamp "std" at priority 0 and "one" at priorities 1 and 2. The line "bare" is missing from
// every result because it has no "=" and thus no stamp.
TEST_F(TargetListsTest, MergedBlackListFollowsThePriorityAndKeepsTheFirstLineOfAName)
{
    set(L::BlackListNicks, { QStringLiteral("A=1"), QStringLiteral("Both=std") });
    set(L::BlackListNicksWithCrystal, { QStringLiteral("Both=one"), QStringLiteral("B=2") });
    set(L::DopBlackList, { QStringLiteral("C=3"), QStringLiteral("bare") });
    h.settings.UseDopBlackList = true;
    struct Case {
        int priority;
        QStringList merged;
    };
    const Case cases[] = {
        { 0, { "A=1", "Both=std", "B=2", "C=3" } },
        { 1, { "Both=one", "B=2", "A=1", "C=3" } },
        { 2, { "C=3", "Both=one", "B=2", "A=1" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.priority);
        h.settings.PriorityOnBlackList = quint8(c.priority);
        EXPECT_EQ(lists().MergedBlackList(), c.merged);
    }
    h.settings.UseBlackListNicks = false;
    h.settings.UseBlackListNicksWithCrystal = false;
    h.settings.UseDopBlackList = false;
    EXPECT_TRUE(lists().MergedBlackList().isEmpty());
}

// An entry may be chosen once its stamp is at least 60 minutes plus the drawn 0 to 9 old. At 65
// minutes a draw of 5 is just enough, while a 6 asks for 66. Below 60 minutes no draw can help.
TEST_F(TargetListsTest, TargetChoiceByTheAgeOfTheStamp)
{
    struct Case {
        double minutes;
        int drawn; // 0 ... 9 added to 60
        bool chosen;
    };
    const Case cases[] = {
        { 59, 0, false },
        { 70, 9, true },
        { 65, 5, true },
        { 65, 6, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        set(L::BlackListNicks, { QStringLiteral("Old=") + ago(c.minutes) });
        h.rng.push(c.drawn);
        const std::optional<QString> target = lists().chooseTarget(h.rng);
        EXPECT_EQ(target.has_value(), c.chosen);
    }
}

// The order in the list decides, not the age: "Target" at 120 minutes is taken before "Later" at
// 300. A stamp that cannot be read makes the entry ineligible without ending the search.
TEST_F(TargetListsTest, TheFirstEligibleEntryIsChosenAndItsStampRenewedInEveryList)
{
    h.settings.UseDopBlackList = false; // not in use, but its stamp is renewed too
    set(L::BlackListNicks,
        { QStringLiteral("Young=") + ago(10), QStringLiteral("bad date=yesterday"),
            QStringLiteral("Target=") + ago(120), QStringLiteral("Later=") + ago(300) });
    set(L::DopBlackList, { QStringLiteral("Target=") + ago(500), QStringLiteral("Target") });
    h.saver.pending = false;
    EXPECT_EQ(lists().chooseTarget(h.rng), QStringLiteral("Target"));
    const QString stamp = QStringLiteral("Target=") + h.dates.format(now());
    EXPECT_EQ(lines(L::BlackListNicks)[2], stamp);
    // Only the line with a stamp is renewed. The bare "Target" stays as it is and gets no stamp
    // added.
    EXPECT_EQ(lines(L::DopBlackList), QStringList({ stamp, QStringLiteral("Target") }));
    EXPECT_EQ(lines(L::BlackListNicks)[3], QStringLiteral("Later=") + ago(300));
    // Two draws: the young entry and the target; the bad date draws nothing.
    EXPECT_EQ(h.rng.draws().size(), 2u);
    EXPECT_TRUE(h.saver.pending); // Save enabled, not saved
    EXPECT_EQ(h.saver.saves, 0);
    // Renewed: not chosen again within the hour.
    EXPECT_EQ(lists().chooseTarget(h.rng), QStringLiteral("Later"));
}

// Little money adds to the white list (W) and removes from the black list (B-), much money adds to
// the black list (B+). Ore decides separately on the crystal list, where an existing line for the
// name prevents a second one.
TEST_F(TargetListsTest, ResultRulesAtTheirThresholds)
{
    h.settings.AutoAddInWhiteListIfReceivedGoldLittle = true; // W at 50 or less
    struct Case {
        const char *name;
        int money;
        int ore;
        QStringList white, black, crystal; // before
        QStringList whiteAfter, blackAfter, crystalAfter;
        // One save for each line added or removed, not one for each call: two "P=" lines taken out
        // make 2, and a call that changes nothing makes 0.
        int saves;
    };
    const QString stamp = QStringLiteral("P=") + h.dates.format(now());
    const Case cases[] = {
        { "W at 50", 50, 1, {}, {}, { stamp }, { "P" }, {}, { stamp }, 1 },
        { "no W at 51, B- at 300", 51, 1, {}, { "P=x", "Q=y", "P=z" }, { stamp }, {}, { "Q=y" },
            { stamp }, 2 },
        { "B+ at 800", 800, 1, {}, {}, { stamp }, {}, { stamp }, { stamp }, 1 },
        { "no B- at 301", 301, 1, {}, { "P=x" }, { stamp }, {}, { "P=x" }, { stamp }, 0 },
        { "nothing at 799, C- at ore 0", 799, 0, {}, { "Q=y" }, { "P=a", "P=b" }, {}, { "Q=y" }, {},
            2 },
        { "a bare line blocks B+", 900, 1, {}, { "P" }, {}, {}, { "P" }, { stamp }, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        set(L::WhiteListNicks, c.white);
        set(L::BlackListNicks, c.black);
        set(L::BlackListNicksWithCrystal, c.crystal);
        h.saver.saves = 0;
        lists().ApplyResultRules(QStringLiteral("P"), c.money, c.ore);
        EXPECT_EQ(lines(L::WhiteListNicks), c.whiteAfter);
        EXPECT_EQ(lines(L::BlackListNicks), c.blackAfter);
        EXPECT_EQ(lines(L::BlackListNicksWithCrystal), c.crystalAfter);
        EXPECT_EQ(h.saver.saves, c.saves);
    }
}

// 850 is at least 800 and also at most 900, so both rules apply. The name is added first and then
// removed. In the opposite order the line would remain in the list.
TEST_F(TargetListsTest, OverlappingAddAndRemoveThresholdsAddAndRemoveAtOnce)
{
    h.settings.GoldForDelFromBlackList = 900;
    h.settings.GoldForAddInBlackList = 800;
    lists().ApplyMoneyRules(QStringLiteral("P"), 850);
    EXPECT_TRUE(lines(L::BlackListNicks).isEmpty());
    EXPECT_EQ(h.saver.saves, 2);
}

// A line belongs to the name only if "P" is followed by "=", so the bare "P" stays. The change is
// only marked as pending, unlike the rules after a fight, which save at once.
TEST_F(TargetListsTest, RuleSRemovesEveryLineOfTheNameFromAllThreeListsWithoutSaving)
{
    set(L::BlackListNicks, { QStringLiteral("P=1"), QStringLiteral("P=2"), QStringLiteral("P") });
    set(L::BlackListNicksWithCrystal, { QStringLiteral("Q=1"), QStringLiteral("P=3") });
    set(L::DopBlackList, { QStringLiteral("P=4") });
    lists().RemoveFromBlackLists(QStringLiteral("P"));
    EXPECT_EQ(lines(L::BlackListNicks), QStringList { QStringLiteral("P") });
    EXPECT_EQ(lines(L::BlackListNicksWithCrystal), QStringList { QStringLiteral("Q=1") });
    EXPECT_TRUE(lines(L::DopBlackList).isEmpty());
    EXPECT_EQ(h.saver.saves, 0);
    EXPECT_TRUE(h.saver.pending);
}

// The equals sign separates name and stamp in a line, so a nick that contains one is refused and
// the list is left alone. A new line goes to the top, and the leading space of the nick is kept.
TEST_F(TargetListsTest, AddButtonsStampTwoHundredMinutesBackAndRefuseTheEqualsSign)
{
    set(L::DopBlackList, { QStringLiteral("Old=1") });
    EXPECT_FALSE(lists().addByHand(L::DopBlackList, QStringLiteral("a=b")));
    EXPECT_EQ(lines(L::DopBlackList), QStringList { QStringLiteral("Old=1") });
    EXPECT_TRUE(lists().addByHand(L::DopBlackList, QStringLiteral(" Pupkin")));
    EXPECT_EQ(lines(L::DopBlackList),
        QStringList({ QStringLiteral(" Pupkin=") + ago(200), QStringLiteral("Old=1") }));
    // Old enough to be chosen at once.
    h.settings.UseDopBlackList = true;
    // 200 minutes is above the highest possible limit of 69, so the entry qualifies whatever is
    // drawn.
    EXPECT_EQ(lists().chooseTarget(h.rng), QStringLiteral(" Pupkin"));
}

} // namespace
} // namespace quor::test
