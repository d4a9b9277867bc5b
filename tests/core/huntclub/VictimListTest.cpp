// Reading the hunting club's list: the victim blocks of a page and the victim of a block,
// and the list of victims not to look up again with its 5000-line limit.
#include "huntclub/VictimList.h"
#include "huntclub/VictimMemory.h"
#include "settings/ControlValues.h"

#include <gtest/gtest.h>

namespace quor {
namespace {

// The heading row is skipped, since reading starts at the first name cell. A block ends before the
// next row end and the following one starts one character further on, which is why the second
// begins with "/TR>". Text behind the last row end, here the P tag, belongs to no block, and a
// page without a name cell gives an empty list.
TEST(VictimList, BlocksRunFromTheFirstNameCellToEachNextRowEnd)
{
    const QString page = QStringLiteral("<TABLE><TR><TH>x</TH></TR><TR><TD class=name>A</TD></TR>"
                                        "<TR><TD class=name>B</TD></TR><P>tail");
    EXPECT_EQ(victimBlocks(page),
        (QStringList { QStringLiteral("<TD class=name>A</TD>"),
            QStringLiteral("/TR><TR><TD class=name>B</TD>") }));
    EXPECT_TRUE(victimBlocks(QStringLiteral("<TR><TD>A</TD></TR>")).isEmpty());
}

TEST(VictimList, AVictimIsReadFromItsBlock)
{
    struct Case {
        const char *block;
        const char *nick;
        const char *clan;
        int level;
        bool attack;
    };
    // The clan's title is written both with and without quotes; the quoted one contains a space,
    // so reading must go on to the closing quote and not end at the first blank.
    const Case cases[] = {
        { "<TD class=name><A href=\"/player/5/\">Petya</A> <SPAN class=level>[8]</SPAN></TD>"
          "<TD><A href=\"/alley/\">Атаковать</A></TD>",
            "Petya", "0", 8, true },
        { "<TD class=name><A href=\"/clan/3/\"><IMG class=clan title=\"Ночные совы\" "
          "src=\"/c.png\"></A><A href=\"/player/6/\">Kolya</A> <SPAN class=level>[12]</SPAN>",
            "Kolya", "Ночные совы", 12, false },
        { "<TD class=name><A href=\"/clan/3/\"><IMG class=clan title=Совы src=\"/c.png\"></A>"
          "<A href=\"/player/6/\">Kolya</A><SPAN class=level>[?]</SPAN>",
            "Kolya", "Совы", -1, false },
        { "<TD class=name>nobody</TD>", "", "0", -1, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.block);
        const Victim v = readVictim(QString::fromUtf8(c.block));
        EXPECT_EQ(v.Nick, QString::fromUtf8(c.nick));
        EXPECT_EQ(v.Clan, QString::fromUtf8(c.clan));
        EXPECT_EQ(v.Level, c.level);
        EXPECT_EQ(v.Attackable, c.attack);
    }
}

// The limit is checked after adding: 4999 lines become 5000 and stay, while 5000 become 5001 and
// the whole list is emptied, the new nick included.
TEST(VictimMemory, TheListIsEmptiedWhenAnUnsuitableVictimTakesItPast5000Lines)
{
    for (const qsizetype before : { qsizetype(4999), qsizetype(5000) }) {
        SCOPED_TRACE(before);
        ControlValues controls;
        controls.setLines(VictimMemory::OKListNotAttack, QStringList(before, QStringLiteral("x")));
        VictimMemory memory(controls);
        memory.addUnsuitable(QStringLiteral("Petya"));
        const QStringList lines = controls.lines(VictimMemory::OKListNotAttack);
        EXPECT_EQ(lines.size(), before == 4999 ? 5000 : 0);
    }
    // A lost fight adds without the limit.
    ControlValues controls;
    controls.setLines(VictimMemory::OKListNotAttack, QStringList(5000, QStringLiteral("x")));
    VictimMemory memory(controls);
    // The same starting size as in the second round above, but addLost() keeps the 5001 lines.
    memory.addLost(QStringLiteral("Petya"));
    EXPECT_EQ(controls.lines(VictimMemory::OKListNotAttack).size(), 5001);
}

// Ghost goes to the visit's list and Strong to the lasting one; remembered() looks in both.
TEST(VictimMemory, BothListsRememberAVictimAndOnlyTheVisitsOneIsEmptied)
{
    ControlValues controls;
    VictimMemory memory(controls);
    QStringList shown;
    // The listener gets the complete list of the visit after a change. Adding Strong leaves shown
    // as it was, and clearTemp() reports the empty list.
    memory.setTempListener([&](const QStringList &lines) { shown = lines; });
    memory.addTemp(QStringLiteral("Ghost"));
    memory.addUnsuitable(QStringLiteral("Strong"));
    EXPECT_TRUE(memory.remembered(QStringLiteral("Ghost")));
    EXPECT_TRUE(memory.remembered(QStringLiteral("Strong")));
    // A nick must match a whole line; the beginning of one is not enough.
    EXPECT_FALSE(memory.remembered(QStringLiteral("Gho")));
    EXPECT_EQ(shown, QStringList { QStringLiteral("Ghost") });
    memory.clearTemp();
    EXPECT_FALSE(memory.remembered(QStringLiteral("Ghost")));
    EXPECT_TRUE(memory.remembered(QStringLiteral("Strong")));
    EXPECT_TRUE(shown.isEmpty());
}

} // namespace
} // namespace quor
