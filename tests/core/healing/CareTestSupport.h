#pragma once

#include "BotHarness.h"
#include "CarePages.h"

#include <gtest/gtest.h>

namespace quor::test {

// The bot on the fake game, standing on the character page that a test describes
// (`values`, with `owned` shown on it); the steps of the pass are then run one by one.
class CareTest : public ::testing::Test {
protected:
    CareTest() { h.bot(); }

    // Serves the character page as described now and loads it, as the pass's refresh does.
    void showCharacter()
    {
        h.site.page(GamePages::Player, characterPage());
        h.game.show(GamePages::Player);
        h.bot().page().GetHTMLCode();
        h.site.requests.clear();
    }
    QString characterPage() const
    {
        GamePages::CharacterValues v = values;
        v.extra = CarePages::characterExtra(owned) + v.extra;
        return GamePages::characterPage(v);
    }
    // A click on an element whose handler contains `script` loads `url`, answered by
    // `page`.
    void onClick(const QString &script, const QString &url, FakeSite::Handler page)
    {
        h.site.onclick(script, url);
        h.site.handle(url, std::move(page));
    }
    bool posted(const QString &line) const { return h.op.history.contains(line); }
    bool requested(const QString &url) const { return h.site.visits(url) > 0; }
    // The history lines that are among `lines`, in the order posted.
    QStringList postedOf(const QStringList &lines) const
    {
        QStringList out;
        for (const QString &line : h.op.history) {
            if (lines.contains(line))
                out << line;
        }
        return out;
    }

    BotHarness h;
    GamePages::CharacterValues values;
    CarePages::Owned owned;
};

} // namespace quor::test
