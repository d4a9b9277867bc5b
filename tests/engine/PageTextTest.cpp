// The page text: modern markup in, the original engine's form out.
#include "EngineTestEnv.h"
#include "PageTextCases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quor::test {
namespace {

class PageTextTable : public testing::TestWithParam<TextCase> { };

// Serves the case's document under a path hashed from its description, loads it in the
// environment's second browser and looks for the expected text anywhere in the page text, so extra
// text around it does not fail.
TEST_P(PageTextTable, SerializesLikeTheOriginalEngine)
{
    const TextCase c = GetParam();
    auto &env = EngineTestEnv::get();
    const std::string html = pageTextDocument(c);
    const std::string path = "/text/" + std::to_string(std::hash<std::string> {}(c.what));
    env.server.page(path, html);
    ASSERT_TRUE(load(*env.second, env.server.url(path)));
    const auto text = env.second->pageText();
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains(QString::fromUtf8(c.expected)))
        << c.what << "\nexpected: " << c.expected << "\ntext: " << text->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Markers, PageTextTable, testing::ValuesIn(pageTextCases()),
    [](const testing::TestParamInfo<TextCase> &param) {
        // GoogleTest accepts only letters, digits and underscores here, so the index names the
        // case: the first is case0.
        return "case" + std::to_string(param.index);
    });

} // namespace
} // namespace quor::test
