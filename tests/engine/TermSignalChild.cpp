/*
 * Runs a browser on a persistent profile until its own SIGTERM ends the event loop, then deletes
 * the browser before the profile it uses. The result is 3 if the signal was never sent, otherwise
 * the loop's exit code, which is 2 when the twenty-second timer ended it.
 */
#include "TermSignalChild.h"

#include "BrowserProfile.h"
#include "TermSignal.h"
#include "WebEngineBrowser.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWebEngineProfile>

#include <csignal>
#include <memory>
#include <unistd.h>

namespace quor::test {

int runTermSignalChild(const char *profileDir, const char *loginUrl)
{
    quitOnTermSignal();
    QWebEngineProfile *profile
        = makePersistentProfile("quor-term", nullptr, QString::fromLocal8Bit(profileDir));
    auto browser = std::make_unique<WebEngineBrowser>(profile);
    bool signalled = false;
    browser->setChangeListener([&] {
        // `signalled` keeps later change notices from sending the signal again.
        if (browser->isLoaded() && browser->hasDocument() && !signalled) {
            signalled = true;
            ::kill(::getpid(), SIGTERM);
        }
    });
    browser->navigate(QString::fromLocal8Bit(loginUrl));
    QTimer::singleShot(20000, [] { QCoreApplication::exit(2); }); // never hang the test
    const int code = QCoreApplication::exec();
    browser.reset();
    delete profile;
    return signalled ? code : 3;
}

} // namespace quor::test
