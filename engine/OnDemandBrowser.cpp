/*
 * Puts a browser that is made on first need, and can be dropped and made again, behind the
 * ordinary browser calls. Calls that need a page go through browser(), which makes one; the others
 * answer from what exists. Each forwarded call holds a Use for its length, and that shared count
 * decides when the idle timer runs and keeps a release from deleting the browser under a call.
 * What outlives a browser is m_address, saved by release() and loaded again by bringBack().
 */
#include "OnDemandBrowser.h"

#include <QTimer>

namespace quor {

OnDemandBrowser::OnDemandBrowser(Factory make, QObject *parent)
    : QObject(parent)
    , m_make(std::move(make))
{
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &OnDemandBrowser::idleOver);
}

OnDemandBrowser::Use::Use(const OnDemandBrowser &of)
    : owner(of)
{
    // Const queries such as isLoaded() hold a Use too, which is why the count and the timer are
    // mutable.
    ++owner.m_inCall;
    owner.m_idle.stop();
}

OnDemandBrowser::Use::~Use()
{
    // Calls can nest, so only the end of the outermost one starts the full idle time afresh; with
    // an interval of 0, the default, it never starts.
    if (--owner.m_inCall == 0 && owner.m_idle.interval() > 0 && owner.m_browser)
        owner.m_idle.start();
}

void OnDemandBrowser::setIdleRelease(int milliseconds)
{
    m_idle.setInterval(milliseconds);
    if (milliseconds <= 0)
        m_idle.stop();
}

void OnDemandBrowser::idleOver()
{
    if (m_inCall > 0 || m_idle.interval() <= 0)
        return; // a call is on the way: its end starts the time again
    // release() stores the browser's location in m_address, so the clearing has to follow it.
    release();
    m_address.clear(); // a new browser starts empty, as the first one did
}

OnDemandBrowser::~OnDemandBrowser()
{
    if (m_browser)
        emit browserReleasing(m_browser.get());
}

WebEngineBrowser &OnDemandBrowser::browser()
{
    if (!m_browser) {
        m_browser = m_make();
        m_browser->setChangeListener([this] { notifyChanged(); });
        emit browserMade(m_browser.get());
        // A parking browser made for a single call, such as pageText() while hidden, is queued to
        // go again.
        if (!needed())
            releaseLater();
    }
    return *m_browser;
}

void OnDemandBrowser::setShown(bool shown)
{
    m_shown = shown;
    if (!m_parks)
        return;
    if (shown) {
        if (!m_browser)
            bringBack();
    } else {
        releaseLater();
    }
}

void OnDemandBrowser::openForRead()
{
    if (!m_parks)
        return;
    // The site held its answer at a start less than an hour ago (setSilentSiteSkip): this
    // start does not wait for it (restarts after error pages come often, and each would wait two
    // minutes).
    if (m_siteSilentSince.isValid() && !m_siteSilentSince.hasExpired(m_silentSiteSkipMs))
        return;
    // With the default skip of 60 minutes, a site that held its answer at 10:00 makes a start at
    // 10:20 return above, while one at 11:05 gets here and asks again.
    m_siteSilentSince.invalidate();
    m_readPending = true;
    if (!m_browser)
        bringBack();
}

void OnDemandBrowser::bringBack()
{
    WebEngineBrowser &made = browser();
    if (!m_address.isEmpty())
        made.navigate(m_address);
}

void OnDemandBrowser::readDone()
{
    if (!m_readPending)
        return;
    m_readPending = false;
    releaseLater();
}

void OnDemandBrowser::releaseLater()
{
    if (m_releaseQueued || !m_browser || needed())
        return;
    // Never from inside a call on the browser: on the event loop's next turn without one.
    m_releaseQueued = true;
    // During a call the wait is 100 ms, and the count is checked again because an event loop run
    // inside the call could fire the timer. needed() is asked again since setShown(true) may have
    // come meanwhile.
    QTimer::singleShot(m_inCall > 0 ? 100 : 0, this, [this] {
        m_releaseQueued = false;
        if (m_inCall > 0)
            releaseLater();
        else if (!needed())
            release();
    });
}

void OnDemandBrowser::release()
{
    if (!m_browser)
        return;
    const QString location = m_browser->location();
    // An empty, blank or inline page does not replace the last real address.
    if (!location.isEmpty() && !location.startsWith(QLatin1String("about:"))
        && !location.startsWith(QLatin1String("data:")))
        m_address = location;
    // Receivers must drop the pointer during this signal: it is valid here and dangles after
    // reset().
    emit browserReleasing(m_browser.get());
    m_browser.reset();
    m_idle.stop();
    notifyChanged();
}

void OnDemandBrowser::navigate(const QString &url)
{
    const Use use(*this);
    m_address = url;
    if (!m_browser && !needed())
        return; // parked: the address it comes back at
    browser().navigate(url);
}

bool OnDemandBrowser::isLoaded() const
{
    const Use use(*this);
    return m_browser ? m_browser->isLoaded() : true;
}

void OnDemandBrowser::stop()
{
    const Use use(*this);
    if (m_browser) {
        // Tested before stop() and readDone(), which can change both conditions.
        if (m_readPending && !m_browser->isLoaded())
            m_siteSilentSince.start();
        m_browser->stop();
    }
    readDone();
}

bool OnDemandBrowser::hasDocument() const
{
    const Use use(*this);
    return m_browser && m_browser->hasDocument();
}

std::optional<QString> OnDemandBrowser::pageText()
{
    const Use use(*this);
    return browser().pageText();
}

std::optional<QString> OnDemandBrowser::pageSource()
{
    const Use use(*this);
    std::optional<QString> source = browser().pageSource();
    readDone();
    return source;
}

QString OnDemandBrowser::location() const
{
    const Use use(*this);
    return m_browser ? m_browser->location() : QString();
}

std::optional<std::vector<QStringList>> OnDemandBrowser::enumerate(
    Collection collection, const std::vector<Property> &properties)
{
    const Use use(*this);
    return browser().enumerate(collection, properties);
}

Browser::Outcome OnDemandBrowser::act(Collection collection, int index, Action action)
{
    const Use use(*this);
    return browser().act(collection, index, action);
}

Browser::Outcome OnDemandBrowser::setValue(Collection collection, int index, const QString &value)
{
    const Use use(*this);
    return browser().setValue(collection, index, value);
}

Browser::Outcome OnDemandBrowser::selectIndex(Collection collection, int index, int optionIndex)
{
    const Use use(*this);
    return browser().selectIndex(collection, index, optionIndex);
}

bool OnDemandBrowser::execScript(const QString &script)
{
    const Use use(*this);
    return browser().execScript(script);
}

void OnDemandBrowser::back()
{
    const Use use(*this);
    if (m_browser)
        m_browser->back();
}

void OnDemandBrowser::forward()
{
    const Use use(*this);
    if (m_browser)
        m_browser->forward();
}

} // namespace quor
