/*
 * Builds and takes down the one set of server, profile and browsers that the page tests share.
 * get() makes it on first use and hands out the same object afterwards. tearDown() does nothing if
 * it was never made, and otherwise leaves the pointer null.
 */
#include "GameOnEngine.h"

#include <QWebEngineProfile>

#include <stdexcept>

namespace quor::practice::test {

namespace {
GameOnEngine *g_game = nullptr;
}

GameOnEngine::GameOnEngine()
    : profile(new QWebEngineProfile) // off the record: nothing is kept
{
    // Port 0 lets the system choose a free port, so addresses come from url().
    const std::string error = server.bind("127.0.0.1", 0);
    if (!error.empty())
        throw std::runtime_error(error);
    server.start();
    game = std::make_unique<WebEngineBrowser>(profile);
    second = std::make_unique<WebEngineBrowser>(profile);
    maker = std::make_unique<WebEngineBrowser>(profile);
}

GameOnEngine &GameOnEngine::get()
{
    if (!g_game)
        g_game = new GameOnEngine;
    return *g_game;
}

void GameOnEngine::tearDown()
{
    if (!g_game)
        return;
    // Pages before their profile; the server last.
    g_game->game.reset();
    g_game->second.reset();
    g_game->maker.reset();
    delete g_game->profile;
    g_game->server.stop();
    delete g_game;
    g_game = nullptr;
}

QString GameOnEngine::url(const std::string &path) const
{
    return QString::fromStdString(server.baseUrl() + path);
}

} // namespace quor::practice::test
