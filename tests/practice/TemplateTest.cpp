// The pages' templates: text slots escaped, markup slots indented where they stand.

#include "server/Template.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quor::practice::test {
namespace {

struct TemplateCase {
    const char *what;
    const char *text;
    const char *expected;
};

// Double braces escape the value, triple braces put it in as markup. Every case is rendered with
// the same slots, so a case may leave slots unused.
const TemplateCase templateCases[] = {
    { "one leading line break is left out", "\n<p>a</p>\n", "<p>a</p>\n" },
    { "text is escaped", "<p title=\"{{t}}\">{{t}}</p>",
        "<p title=\"&lt;&amp;&quot;&#39;&gt;\">&lt;&amp;&quot;&#39;&gt;</p>" },
    { "markup alone on its line takes the line's indentation", "<div>\n  {{{m}}}\n</div>\n",
        "<div>\n  <ul>\n    <li>x</li>\n\n  </ul>\n</div>\n" },
    { "an empty markup slot alone on its line leaves no line", "<div>\n  {{{e}}}\n</div>\n",
        "<div>\n</div>\n" },
    { "markup within a line is put in as it is", "<p>a {{{b}}} c</p>", "<p>a <b>x</b> c</p>" },
    { "an empty markup slot within a line", "<p>a{{{e}}}b</p>", "<p>ab</p>" },
    { "a slot used twice", "{{n}}/{{n}}", "7/7" },
};

class TemplateTable : public testing::TestWithParam<TemplateCase> { };

TEST_P(TemplateTable, Renders)
{
    const TemplateCase c = GetParam();
    // The value "m" has a nested line, an empty line and a final line break: the indentation goes
    // before the first two kinds of text but not onto the empty line, and the final break does not
    // add a second one.
    EXPECT_EQ(html::render(c.text,
                  { { "t", "<&\"'>" }, { "m", "<ul>\n  <li>x</li>\n\n</ul>\n" }, { "e", "" },
                      { "b", "<b>x</b>" }, { "n", "7" } }),
        c.expected)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(Slots, TemplateTable, testing::ValuesIn(templateCases));

// A slot without a value and a slot that is never closed both throw instead of leaving braces in
// the page.
TEST(Template, MistakesInThePagesCodeAreRefused)
{
    EXPECT_THROW(html::render("<p>{{missing}}</p>", { { "other", "x" } }), std::invalid_argument);
    EXPECT_THROW(html::render("<p>{{open</p>", {}), std::invalid_argument);
}

} // namespace
} // namespace quor::practice::test
