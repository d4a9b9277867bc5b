#include "OnDemandBrowser.h"

#include <QTimer>

namespace quor {

OnDemandBrowser::OnDemandBrowser(Factory make, QObject *parent)
    : QObject(parent)
    , m_make(std::move(make))
{ }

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
    if (m_skipNextRead) {
        // The site held its answer at the last start: this start does not wait for it.
        m_skipNextRead = false;
        return;
    }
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
    // Never from inside a call on the browser: on the event loop's next turn.
    m_releaseQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_releaseQueued = false;
        if (!needed())
            release();
    });
}

void OnDemandBrowser::release()
{
    if (!m_browser)
        return;
    const QString location = m_browser->location();
    if (!location.isEmpty() && !location.startsWith(QLatin1String("about:"))
        && !location.startsWith(QLatin1String("data:")))
        m_address = location;
    emit browserReleasing(m_browser.get());
    m_browser.reset();
    notifyChanged();
}

void OnDemandBrowser::navigate(const QString &url)
{
    m_address = url;
    if (!m_browser && !needed())
        return; // parked: the address it comes back at
    browser().navigate(url);
}

bool OnDemandBrowser::isLoaded() const
{
    return m_browser ? m_browser->isLoaded() : true;
}

void OnDemandBrowser::stop()
{
    if (m_browser) {
        if (m_readPending && !m_browser->isLoaded())
            m_skipNextRead = true;
        m_browser->stop();
    }
    readDone();
}

bool OnDemandBrowser::hasDocument() const
{
    return m_browser && m_browser->hasDocument();
}

std::optional<QString> OnDemandBrowser::pageText()
{
    return browser().pageText();
}

std::optional<QString> OnDemandBrowser::pageSource()
{
    std::optional<QString> source = browser().pageSource();
    readDone();
    return source;
}

QString OnDemandBrowser::location() const
{
    return m_browser ? m_browser->location() : QString();
}

std::optional<std::vector<QStringList>> OnDemandBrowser::enumerate(
    Collection collection, const std::vector<Property> &properties)
{
    return browser().enumerate(collection, properties);
}

Browser::Outcome OnDemandBrowser::act(Collection collection, int index, Action action)
{
    return browser().act(collection, index, action);
}

Browser::Outcome OnDemandBrowser::setValue(Collection collection, int index, const QString &value)
{
    return browser().setValue(collection, index, value);
}

Browser::Outcome OnDemandBrowser::selectIndex(Collection collection, int index, int optionIndex)
{
    return browser().selectIndex(collection, index, optionIndex);
}

bool OnDemandBrowser::execScript(const QString &script)
{
    return browser().execScript(script);
}

void OnDemandBrowser::back()
{
    if (m_browser)
        m_browser->back();
}

void OnDemandBrowser::forward()
{
    if (m_browser)
        m_browser->forward();
}

} // namespace quor
