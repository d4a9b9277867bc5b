// A run in a single-activity mode that an error page stops on the character page: the
// run-mode step must not judge the level read from the error page.
#include "BotHarness.h"

#include <gtest/gtest.h>

namespace quor::test {
namespace {

using namespace GamePages;

TEST(RunModeStop, ErrorPageOnTheCharacterPageKeepsTheModeForTheRestart)
{
    struct Case {
        const char *name;
        bool metro;
        RunMode mode;
    };
    const Case cases[] = {
        { "metro only", true, RunMode::MetroOnly },
        { "job only", false, RunMode::JobOnly },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BotHarness h;
        CharacterValues values;
        values.level = 10;
        int visits = 0;
        h.site.handle(Player, [&visits, &values](const FakeSite::Request &) {
            return FakeSite::Page { ++visits == 2 ? errorPage() : characterPage(values) };
        });
        std::vector<RunMode> modes;
        const auto activity = [&h, &modes] {
            modes.push_back(h.bot().run().runMode());
            return StepResult::NextPass;
        };
        h.bot().coreSteps().setGoToMetro(activity);
        h.bot().coreSteps().setStartShift(activity);

        if (c.metro)
            h.cycle().StartMetroOnly();
        else
            h.cycle().StartJobOnly();
        EXPECT_TRUE(h.op.messageBoxes.isEmpty()) << h.op.messageBoxes.join('\n').toStdString();
        EXPECT_EQ(h.bot().run().runMode(), c.mode);
        EXPECT_TRUE(h.time.isEnabled(QStringLiteral("Timer1")));

        // The restart runs the activity in the same mode again.
        h.stopAt(h.time.nowMs() + 200000);
        h.runFor(300000);
        ASSERT_GE(modes.size(), 2u);
        for (RunMode mode : modes)
            EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(h.op.historyCount(QStringLiteral("Перезапуск бота")), 1);
    }
}

} // namespace
} // namespace quor::test
