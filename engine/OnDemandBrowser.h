#pragma once

#include "WebEngineBrowser.h"
#include "browser/Browser.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace quor {

// A Browser whose WebEngineBrowser — a page and, once it shows anything, a renderer
// process of its own — is made only when a call needs a page: navigate, a copy, an
// enumeration, an action, a script. Before that the cheap queries answer as a browser
// with nothing in it: loaded (nothing is loading), no document, no address; stop and the
// history steps do nothing. The change listener set at any time reaches the browser made
// later. The hidden second game browser is one: a run without the hunting club never
// makes it.
//
// A parking one (the maker's page) also lets its browser go when nothing needs it, and
// makes it again, at the address it had, when something does. It is needed while its view
// is shown (setShown) and from a start's openForRead() until the version test has read it
// (pageSource) or given up on it (stop); a navigation while it is not needed only
// changes the address it will come back at. A page the version test gave up on (the
// maker's site did not answer) is not asked for at the next start, so that a site that
// holds its answers costs the wait at most every other start.
//
// With an idle time (the hidden second browser: the hunting club's visits are short and
// far apart), a browser that no call has used for that long is let go as well, never
// during a call; the next call that needs a page makes a new one, which starts without an
// address (the club then opens the game's base address, as on its first visit).
class OnDemandBrowser : public QObject, public Browser {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<WebEngineBrowser>()>;

    explicit OnDemandBrowser(Factory make, QObject *parent = nullptr);
    ~OnDemandBrowser() override;

    // The browser made so far, or nullptr.
    WebEngineBrowser *made() const { return m_browser.get(); }
    // The browser, made now if it was not yet.
    WebEngineBrowser &browser();

    void setParking(bool parks) { m_parks = parks; }
    // Lets the browser go after `milliseconds` without a call (0: never).
    void setIdleRelease(int milliseconds);
    bool parks() const { return m_parks; }
    // Its view is shown (true) or hidden (false).
    void setShown(bool shown);
    // A start: the version test is about to read the page.
    void openForRead();
    // How long after a start whose read the site held the starts do not wait for it
    // (an hour; tests shorten it).
    void setSilentSiteSkip(qint64 ms) { m_silentSiteSkipMs = ms; }
    // The address a parked browser comes back at.
    QString address() const { return m_address; }

    void navigate(const QString &url) override;
    bool isLoaded() const override;
    void stop() override;
    bool hasDocument() const override;
    std::optional<QString> pageText() override;
    std::optional<QString> pageSource() override;
    QString location() const override;
    using Browser::enumerate;
    std::optional<std::vector<QStringList>> enumerate(
        Collection collection, const std::vector<Property> &properties) override;
    Outcome act(Collection collection, int index, Action action) override;
    Outcome setValue(Collection collection, int index, const QString &value) override;
    Outcome selectIndex(Collection collection, int index, int optionIndex) override;
    bool execScript(const QString &script) override;
    void back() override;
    void forward() override;

signals:
    // A browser was made (its page is new: views show this one from now on).
    void browserMade(quor::WebEngineBrowser *browser);
    // The browser is about to be deleted, its page with it.
    void browserReleasing(quor::WebEngineBrowser *browser);

private:
    bool needed() const { return !m_parks || m_shown || m_readPending; }
    // Marks a call on the browser: from its start to its end, no idle release.
    struct Use {
        explicit Use(const OnDemandBrowser &of);
        ~Use();
        const OnDemandBrowser &owner;
    };
    void idleOver();
    void bringBack();
    void readDone();
    void releaseLater();
    void release();

    Factory m_make;
    std::unique_ptr<WebEngineBrowser> m_browser;
    QString m_address;
    bool m_parks = false;
    bool m_shown = false;
    bool m_readPending = false;
    // Since when the site held its answer at a start: the starts of the next hour do not
    // wait for it again (invalid: it answered).
    QElapsedTimer m_siteSilentSince;
    qint64 m_silentSiteSkipMs = 60LL * 60 * 1000;
    bool m_releaseQueued = false;
    mutable QTimer m_idle;
    mutable int m_inCall = 0;
};

} // namespace quor
