#pragma once

#include <Qt>

class QWebEnginePage;
class QWebEngineView;

namespace quor {

// Shows a page that nobody looks at (the hidden second game browser) so that it runs
// like a shown one: a page without a shown view gets no animation frames at all, and
// (unless prepareEngine() was called) its timers are slowed to about one a second. The
// view is a real, shown window of one pixel placed outside every screen, that no
// window manager handles (a window manager pulls a window that lies outside every screen
// back onto one: a white block in a corner), frameless, never focused, transparent for
// input, fully transparent where windows are composited, and kept off the task bar. The
// caller owns the view; the page is not taken over and must outlive it.
QWebEngineView *showHiddenView(QWebEnginePage *page);

// The hidden view's window flags.
Qt::WindowFlags hiddenViewFlags();

} // namespace quor
