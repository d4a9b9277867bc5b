#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace quor {

// One web page of the main window's tabs, as the window sees it: a widget that opens an
// address and steps through its history. The real one is a web engine view; tests use
// a plain widget that records what it was asked to do.
class PageView {
public:
    virtual ~PageView() = default;
    virtual QWidget *widget() = 0;
    virtual void open(const QUrl &url) = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    // The markup of the current page, for the developer command (empty when there is none).
    virtual QString pageText() { return {}; }
};

// Makes the view of one tab of the main window (MainWindow::Tab).
using PageViewFactory = std::function<std::unique_ptr<PageView>(int tab, QWidget *parent)>;

// A page view on a web engine view with the default profile.
std::unique_ptr<PageView> makeWebPageView(int tab, QWidget *parent);

// A page view without a browser: it remembers the address it was asked to open.
class BlankPageView : public PageView {
public:
    explicit BlankPageView(QWidget *parent);
    QWidget *widget() override { return m_widget; }
    void open(const QUrl &url) override { m_url = url; }
    void back() override { ++m_backs; }
    void forward() override { ++m_forwards; }
    QString pageText() override { return m_text; }

    QUrl url() const { return m_url; }
    int backs() const { return m_backs; }
    int forwards() const { return m_forwards; }
    void setPageText(const QString &text) { m_text = text; }

private:
    QWidget *m_widget;
    QUrl m_url;
    QString m_text;
    int m_backs = 0;
    int m_forwards = 0;
};

} // namespace quor
