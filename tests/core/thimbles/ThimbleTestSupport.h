#pragma once

#include "BotHarness.h"
#include "MonyaWorld.h"

#include <gtest/gtest.h>

namespace quor::test {

// The bot on the fake game with Моня's corner: both games allowed by default with the
// reserve of the defaults, the character page shown.
class ThimblesTest : public ::testing::Test {
protected:
    ThimblesTest()
    {
        h.settings.PlayThimbles9 = true;
        h.settings.MinGoldForPlayThimbles = 500;
        h.settings.MinGoldFoGoToMonya = 1000;
        h.rng.seed(7);
    }

    Thimbles &thimbles() { return h.bot().thimbles(); }
    MonyaState &monya() { return thimbles().monya(); }
    // The pass's refresh as far as the thimbles need it: the character page and its values.
    void refresh()
    {
        w.showCharacterPage();
        h.bot().page().GetHTMLCode();
        h.bot().reader().GetGold();
        h.bot().reader().GetLevel();
    }
    bool posted(const QString &line) const { return h.op.history.contains(line); }
    bool visited(const char *path) const { return h.site.visits(MonyaWorld::url(path)) > 0; }

    BotHarness h;
    MonyaWorld w { h };
};

} // namespace quor::test
