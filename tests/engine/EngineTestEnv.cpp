/*
 * Builds the shared test environment at the first get() and takes it apart in tearDown(); a get()
 * after that would build a fresh one. The waiting helpers keep the Qt event loop turning, because
 * page loads progress through it: load() navigates and then leans on waitUntil(), which tests its
 * condition between 5 ms spins.
 */
#include "EngineTestEnv.h"

#include "browser/ImageButtonPosition.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineProfile>

namespace quor::test {

namespace {
EngineTestEnv *g_env = nullptr;
}

EngineTestEnv::EngineTestEnv()
    : profile(new QWebEngineProfile) // off the record: nothing is kept
{
    main = std::make_unique<WebEngineBrowser>(
        profile, [this](const QString &body) { return rewriteImageButtonPosition(body, rng); });
    second = std::make_unique<WebEngineBrowser>(profile);
}

EngineTestEnv &EngineTestEnv::get()
{
    if (!g_env)
        g_env = new EngineTestEnv;
    return *g_env;
}

void EngineTestEnv::tearDown()
{
    if (!g_env)
        return;
    // Pages before their profile.
    g_env->main.reset();
    g_env->second.reset();
    delete g_env->profile;
    delete g_env;
    g_env = nullptr;
}

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds succeeds at once,
    // without an event being processed.
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        spin(5);
    }
    return true;
}

void spin(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool load(WebEngineBrowser &browser, const QString &url)
{
    browser.navigate(url);
    return waitUntil([&] { return browser.isLoaded(); });
}

} // namespace quor::test
