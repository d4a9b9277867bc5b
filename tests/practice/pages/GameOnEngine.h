#pragma once

#include "WebEngineBrowser.h"
#include "server/PracticeServer.h"

#include <QString>

#include <memory>

class QWebEngineProfile;

namespace quor::practice::test {

// What the page tests share, made once per run: the practice game on a loopback port, a
// throw-away browser profile, the two game browsers and the maker's tab.
struct GameOnEngine {
    static GameOnEngine &get();
    static void tearDown();

    QString url(const std::string &path) const;

    PracticeServer server;
    QWebEngineProfile *profile = nullptr;
    std::unique_ptr<WebEngineBrowser> game;
    std::unique_ptr<WebEngineBrowser> second;
    std::unique_ptr<WebEngineBrowser> maker;

private:
    GameOnEngine();
};

} // namespace quor::practice::test
