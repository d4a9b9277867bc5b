#include "HiddenView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWebEngineView>

namespace quor {

Qt::WindowFlags hiddenViewFlags()
{
    // No window manager handles it (it would pull a window outside every screen back
    // onto one), it never takes focus or input and stays off the task bar.
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
        | Qt::WindowTransparentForInput | Qt::X11BypassWindowManagerHint;
}

QWebEngineView *showHiddenView(QWebEnginePage *page)
{
    auto *view = new QWebEngineView;
    view->setWindowFlags(hiddenViewFlags());
    view->setAttribute(Qt::WA_ShowWithoutActivating);
    view->setFocusPolicy(Qt::NoFocus);
    // Where a compositor draws windows, this one is see-through as well.
    view->setWindowOpacity(0.0);
    view->setPage(page);
    QRect desktop;
    for (const QScreen *screen : QGuiApplication::screens())
        desktop = desktop.united(screen->geometry());
    // A common page size, right of and below everything the screens show.
    view->setGeometry(desktop.right() + 200, desktop.bottom() + 200, 1024, 768);
    view->show();
    return view;
}

} // namespace quor
