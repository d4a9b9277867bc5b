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
    // One pixel, right of and below everything the screens show: what the engine and Qt
    // keep for a view grows with its size (three pictures of the whole view, 3 MiB each at
    // 1024 x 768), and the bot reads the page's elements, never its picture (the game
    // browser of quor-headless has no view at all).
    view->setGeometry(desktop.right() + 200, desktop.bottom() + 200, 1, 1);
    view->show();
    return view;
}

} // namespace quor
