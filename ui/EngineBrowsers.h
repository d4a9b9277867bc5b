#pragma once

#include "PageView.h"
#include "WebEngineBrowser.h"

#include <memory>

class QWebEngineProfile;
class QWebEngineView;

namespace quor {

// The program's real browsers on one persistent profile (the log-in survives a restart):
// the game browser of "Обзор", the maker's page of "Tovel" (read by the Start command
// for a version notice) and the hidden second game browser, shown off every screen so it
// runs at full speed. The partner's and the forum's pages are plain views. The window
// must be deleted before this object.
class EngineBrowsers {
public:
    // storagePath empty: the profile's default folder in the user's data directory.
    explicit EngineBrowsers(
        const QString &storagePath = {}, WebEngineBrowser::BodyRewriter gameRewriter = {});
    ~EngineBrowsers();

    WebEngineBrowser &game() { return *m_game; }
    WebEngineBrowser &second() { return *m_second; }
    WebEngineBrowser &maker() { return *m_maker; }

    // The views of the window's tabs: the game and maker tabs show these browsers.
    PageViewFactory viewFactory();

private:
    QWebEngineProfile *m_profile;
    std::unique_ptr<WebEngineBrowser> m_game;
    std::unique_ptr<WebEngineBrowser> m_second;
    std::unique_ptr<WebEngineBrowser> m_maker;
    std::unique_ptr<QWebEngineView> m_hiddenView;
};

} // namespace quor
