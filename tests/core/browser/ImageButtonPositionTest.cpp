#include "browser/ImageButtonPosition.h"
#include "ImageButtonCases.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quor {
namespace {

using test::ButtonCase;
using test::UpperBoundRng;

class ImageButtonTable : public testing::TestWithParam<ButtonCase> { };

TEST_P(ImageButtonTable, ZeroPositionGetsTheButtonsRanges)
{
    const ButtonCase c = GetParam();
    const QString name = QString::fromLatin1(c.name);
    UpperBoundRng rng;
    const auto body = rewriteImageButtonPosition(
        QStringLiteral("nick=%D0%98&") + name + QStringLiteral(".x=0&") + name + ".y=0", rng);
    ASSERT_TRUE(body);
    EXPECT_EQ(*body, QStringLiteral("nick=%D0%98&%1.x=%2&%1.y=%3").arg(name).arg(c.xTo).arg(c.yTo));
    const std::vector<std::pair<int, int>> expected { { 10, c.xTo }, { 5, c.yTo } };
    EXPECT_EQ(rng.ranges, expected);
}

INSTANTIATE_TEST_SUITE_P(NineButtons, ImageButtonTable, test::nineButtons(), test::buttonCaseName);

struct BodyCase {
    const char *what;
    const char *body;
    const char *expected; // nullptr: left alone
};

class ImageButtonBodies : public testing::TestWithParam<BodyCase> { };

TEST_P(ImageButtonBodies, Rewrite)
{
    const BodyCase c = GetParam();
    UpperBoundRng rng;
    const auto body = rewriteImageButtonPosition(QString::fromLatin1(c.body), rng);
    if (!c.expected) {
        EXPECT_FALSE(body) << c.what;
        EXPECT_TRUE(rng.ranges.empty()) << c.what;
    } else {
        ASSERT_TRUE(body) << c.what;
        EXPECT_EQ(*body, QString::fromLatin1(c.expected)) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageButtonBodies,
    testing::Values(
        BodyCase { "a text field before do_search is kept", "q=abc&do_search.x=0&do_search.y=0",
            "q=abc&do_search.x=79&do_search.y=19" },
        BodyCase { "fields after doit are dropped", "doit.x=0&doit.y=0&more=1&x=2",
            "doit.x=69&doit.y=16" },
        BodyCase { "a real position is not touched", "doit.x=7&doit.y=3", nullptr },
        BodyCase { "an x written 05 still matches", "a=1&do.x=05&do.y=0", "a=1&do.x=79&do.y=19" },
        BodyCase { "an empty body is not touched", "", nullptr },
        BodyCase { "a body without a button is not touched", "login=a&pass=b", nullptr },
        BodyCase { "the cut is at the first occurrence of the name",
            "doit.x=5&k=1&doit.x=0&doit.y=0", "doit.x=69&doit.y=16" },
        BodyCase { "a longer name that ends with a button's name is cut inside it",
            "a=1&mydoit.x=0&mydoit.y=0", "a=1&mydoit.x=69&doit.y=16" },
        BodyCase { "two buttons: the later one is tested on the body the first left",
            "doit.x=0&doit.y=0&do_buy.x=0&do_buy.y=0", "doit.x=69&doit.y=16" },
        BodyCase { "a later button in the table cuts what an earlier one appended",
            "do_buy.x=0&do_buy.y=0&doit.x=0&doit.y=0", "do_buy.x=54&do_buy.y=21" }),
    [](const testing::TestParamInfo<BodyCase> &param) {
        return "case" + std::to_string(param.index);
    });

} // namespace
} // namespace quor
