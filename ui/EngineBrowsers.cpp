/*
 * Creates three browsers on one shared profile and hands out tab views onto two of them; the
 * second one's page is shown in a hidden view instead. The profile is made first, because each
 * browser is constructed on it, and the destructor takes everything down in the opposite order.
 */
#include "EngineBrowsers.h"

#include "BrowserProfile.h"
#include "HiddenView.h"
#include "MainWindow.h"

#include <QWebEngineProfile>
#include <QWebEngineView>

namespace quor {

namespace {

// A tab's view of one of the bot's browsers: what the bot does there is what the
// person sees.
class BrowserPageView : public PageView {
public:
    BrowserPageView(WebEngineBrowser &browser, QWidget *parent)
        : m_browser(browser)
        , m_view(new QWebEngineView(parent))
    {
        // The page stays with its browser; deleting the view does not delete it.
        m_view->setPage(browser.page());
    }
    QWidget *widget() override { return m_view; }
    void open(const QUrl &url) override { m_browser.navigate(url.toString()); }
    void back() override { m_browser.back(); }
    void forward() override { m_browser.forward(); }
    QString pageText() override { return m_browser.pageText().value_or(QString()); }

private:
    WebEngineBrowser &m_browser;
    QWebEngineView *m_view;
};

} // namespace

// The rewriter goes to the game browser alone. The hidden view is made last because it needs the
// second browser's page.
EngineBrowsers::EngineBrowsers(
    const QString &storagePath, WebEngineBrowser::BodyRewriter gameRewriter)
    : m_profile(makePersistentProfile(QStringLiteral("game"), nullptr, storagePath))
    , m_game(std::make_unique<WebEngineBrowser>(m_profile, std::move(gameRewriter)))
    , m_second(std::make_unique<WebEngineBrowser>(m_profile))
    , m_maker(std::make_unique<WebEngineBrowser>(m_profile))
    , m_hiddenView(showHiddenView(m_second->page()))
{ }

EngineBrowsers::~EngineBrowsers()
{
    // Views, then pages, then the profile, which writes its cookies when deleted.
    m_hiddenView.reset();
    // Reset by hand, as members would otherwise be destroyed only after this body, when the
    // profile is already deleted.
    m_maker.reset();
    m_second.reset();
    m_game.reset();
    delete m_profile;
}

PageViewFactory EngineBrowsers::viewFactory()
{
    // Captures this object, so the factory must not be called after it is gone.
    return [this](int tab, QWidget *parent) -> std::unique_ptr<PageView> {
        if (tab == MainWindow::GameTab)
            return std::make_unique<BrowserPageView>(*m_game, parent);
        if (tab == MainWindow::MakerTab)
            return std::make_unique<BrowserPageView>(*m_maker, parent);
        return makeWebPageView(tab, parent);
    };
}

} // namespace quor
