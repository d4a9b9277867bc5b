/*
 * Gives each tab its view: the game and maker tabs show the page of a browser the runtime owns,
 * and other tabs get a plain web view.
 */
#include "BrowserPageView.h"

#include "BotRuntime.h"
#include "MainWindow.h"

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

} // namespace

PageViewFactory browserPageViews(BotRuntime &runtime)
{
    // Keeps a reference to the runtime, so the factory must not be called after the runtime is
    // gone.
    return [&runtime](int tab, QWidget *parent) -> std::unique_ptr<PageView> {
        if (tab == MainWindow::GameTab)
            return std::make_unique<BrowserPageView>(runtime.gameBrowser(), parent);
        if (tab == MainWindow::MakerTab)
            return std::make_unique<BrowserPageView>(runtime.makerBrowser(), parent);
        return makeWebPageView(tab, parent);
    };
}

} // namespace quor
