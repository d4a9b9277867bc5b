#include "BrowserPageView.h"

#include "BotRuntime.h"
#include "MainWindow.h"

#include <QEvent>
#include <QWebEngineView>

namespace quor {

namespace {

// A tab's view of one of the bot's browsers.
class BrowserPageView : public PageView {
public:
    BrowserPageView(WebEngineBrowser &browser, QWidget *parent)
        : m_browser(browser)
        , m_view(new QWebEngineView(parent))
    {
        // The view shows the page without owning it, so the page outlives the tab.
        m_view->setPage(browser.page());
    }
    QWidget *widget() override { return m_view; }
    void open(const QUrl &url) override { m_browser.navigate(url.toString()); }
    void back() override { m_browser.back(); }
    void forward() override { m_browser.forward(); }
    // A browser that yields no text gives an empty string.
    QString pageText() override { return m_browser.pageText().value_or(QString()); }

private:
    WebEngineBrowser &m_browser;
    QWebEngineView *m_view;
};

// The maker's tab: its page is made while the tab is shown (and for a start's version
// test) and let go otherwise; the view shows whichever page is made.
class ParkedPageView : public QObject, public PageView {
public:
    ParkedPageView(OnDemandBrowser &browser, QWidget *parent)
        : m_browser(browser)
        , m_view(new QWebEngineView(parent))
    {
        if (browser.made())
            m_view->setPage(browser.made()->page());
        connect(&browser, &OnDemandBrowser::browserMade, m_view,
            [this](WebEngineBrowser *made) { m_view->setPage(made->page()); });
        m_view->installEventFilter(this);
    }
    QWidget *widget() override { return m_view; }
    void open(const QUrl &url) override { m_browser.navigate(url.toString()); }
    void back() override { m_browser.back(); }
    void forward() override { m_browser.forward(); }
    QString pageText() override
    {
        return m_browser.made() ? m_browser.pageText().value_or(QString()) : QString();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Before the view's own handling: a shown view gets its page first.
        if (watched == m_view && event->type() == QEvent::Show)
            m_browser.setShown(true);
        else if (watched == m_view && event->type() == QEvent::Hide)
            m_browser.setShown(false);
        return false;
    }

private:
    OnDemandBrowser &m_browser;
    QWebEngineView *m_view;
};

} // namespace

PageViewFactory browserPageViews(BotRuntime &runtime)
{
    return [&runtime](int tab, QWidget *parent) -> std::unique_ptr<PageView> {
        if (tab == MainWindow::GameTab)
            return std::make_unique<BrowserPageView>(runtime.gameBrowser(), parent);
        if (tab == MainWindow::MakerTab)
            return std::make_unique<ParkedPageView>(runtime.makerBrowser(), parent);
        return makeWebPageView(tab, parent);
    };
}

} // namespace quor
