#pragma once

#include "ImageButtonCases.h"
#include "TestServer.h"
#include "WebEngineBrowser.h"
#include "platform/Rng.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWebEngineProfile;

namespace quor::test {

// What the engine tests share, made once per run: the server, a throw-away profile, a
// main browser (with the image-button rewrite) and a plain second browser.
struct EngineTestEnv {
    static EngineTestEnv &get();
    static void tearDown();

    TestServer server;
    QWebEngineProfile *profile = nullptr;
    UpperBoundRng rng;
    std::unique_ptr<WebEngineBrowser> main;
    std::unique_ptr<WebEngineBrowser> second;

private:
    EngineTestEnv();
};

// Runs the event loop until the condition holds or the time is up.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000);
// Runs the event loop for a while.
void spin(int milliseconds);
// Navigates and waits for the page; false when it did not load in time.
bool load(WebEngineBrowser &browser, const QString &url);

} // namespace quor::test
