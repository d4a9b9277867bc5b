// What the patrol reads from the alley page: the length list's name, the district, the
// caravan's money and the patrol line's timer.
#include "patrol/PatrolPage.h"

#include <gtest/gtest.h>

namespace quor {
namespace {

// The expected name is what stands between the last '=' and the '>' that closes the tag before the
// 10-minute option, so it does not matter which attributes come first. A page without that option
// gives an empty string.
TEST(PatrolPageTest, LengthListNameIsReadBackFromTheOffer)
{
    struct Case {
        const char *name;
        const char *page;
        const char *expected;
    };
    const Case cases[] = {
        { "the list's own name",
            "<FORM id=patrolForm><SELECT name=time>\n<OPTION value=10>10 минут</OPTION>", "time" },
        { "another name, other attributes first",
            "<SELECT class=big name=dozor_length><OPTION selected value=1>10 минут</OPTION>",
            "dozor_length" },
        { "no '=' before it: up to the page's start", "SELECT>x>10 минут</OPTION>", "SELECT" },
        { "no offer", "<SELECT name=time><OPTION>20 минут</OPTION>", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            PatrolPage::LengthListName(QString::fromUtf8(c.page)), QString::fromUtf8(c.expected));
    }
}

TEST(PatrolPageTest, DistrictMarkerEndsWithTheNumberAndAQuote)
{
    // The closing quote ends the number: without it "region1" would be a prefix of "region18".
    EXPECT_EQ(
        PatrolPage::DistrictMarker(18), QStringLiteral("hidden\"><I class=\"icon region18\""));
    // District 1 must not match the marker of district 18.
    EXPECT_FALSE(PatrolPage::DistrictMarker(18).contains(PatrolPage::DistrictMarker(1)));
}

TEST(PatrolPageTest, CaravanMoneyReadsThousandsWithTheirSeparator)
{
    struct Case {
        const char *page;
        int expected;
    };
    // The comma is dropped, so 1,500 is 1500, and the number ends at the next tag or, with 99, at
    // the end of the page. An empty or wordy amount counts as 0, as does a page without the
    // phrase.
    const Case cases[] = {
        { "Вы ограбили караван и заработали <SPAN class=tugriki>1,500</SPAN> монет", 1500 },
        { "и заработали <SPAN class=tugriki>750<I></I></SPAN>", 750 },
        { "и заработали <SPAN class=tugriki>1,234,567</SPAN>", 1234567 },
        { "и заработали <SPAN class=tugriki></SPAN>", 0 },
        { "и заработали <SPAN class=tugriki>много</SPAN>", 0 },
        { "и заработали <SPAN class=tugriki>99", 99 },
        { "караван ушел", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(PatrolPage::CaravanMoney(QString::fromUtf8(c.page)), c.expected);
    }
}

TEST(PatrolPageTest, PatrolLineTimerCountsOnlyWithin250Characters)
{
    const QString line = QStringLiteral("<P>Патрулирование:");
    // The 3 is the length of "<P>", so the gap is measured from the word itself. The word and its
    // colon take 15 characters: a gap of 249 gives 234 spaces.
    const auto page = [&](int gap) {
        // The timer starts `gap` characters after the start of "Патрулирование:".
        return line + QString(gap - (line.size() - 3), u' ') + QStringLiteral("00:00:00");
    };
    EXPECT_TRUE(PatrolPage::PatrolLineRunOut(page(249)));
    EXPECT_FALSE(PatrolPage::PatrolLineRunOut(page(250)));
    EXPECT_FALSE(PatrolPage::PatrolLineRunOut(QStringLiteral("00:00:00 Закоулки")));
    // A zero timer in front of the patrol line does not count, and the one behind it still has ten
    // minutes to go.
    EXPECT_FALSE(PatrolPage::PatrolLineRunOut(QStringLiteral("00:00:00 Патрулирование: 00:10:00")));
}

} // namespace
} // namespace quor
