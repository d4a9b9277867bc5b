#include "HiddenView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWebEngineView>

namespace quor {

QWebEngineView *showHiddenView(QWebEnginePage *page)
{
    auto *view = new QWebEngineView;
    view->setPage(page);
    view->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    view->setAttribute(Qt::WA_ShowWithoutActivating);
    view->setFocusPolicy(Qt::NoFocus);
    QRect desktop;
    for (const QScreen *screen : QGuiApplication::screens())
        desktop = desktop.united(screen->geometry());
    // A common page size, right of and below everything the screens show.
    view->setGeometry(desktop.right() + 200, desktop.bottom() + 200, 1024, 768);
    view->show();
    return view;
}

} // namespace quor
