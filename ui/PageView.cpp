/*
 * Puts a QWebEngineView behind the PageView interface, forwarding each navigation call to it, and
 * builds the plain widget of the blank variant. Both widgets are created under the given parent,
 * which deletes them.
 */
#include "PageView.h"

#include <QWebEngineHistory>
#include <QWebEngineView>

namespace quor {

namespace {

class WebPageView : public PageView {
public:
    explicit WebPageView(QWidget *parent)
        : m_view(new QWebEngineView(parent))
    { }
    QWidget *widget() override { return m_view; }
    void open(const QUrl &url) override { m_view->load(url); }
    void back() override { m_view->back(); }
    void forward() override { m_view->forward(); }

private:
    QWebEngineView *m_view;
};

} // namespace

std::unique_ptr<PageView> makeWebPageView(int, QWidget *parent)
{
    return std::make_unique<WebPageView>(parent);
}

BlankPageView::BlankPageView(QWidget *parent)
    : m_widget(new QWidget(parent))
{ }

} // namespace quor
