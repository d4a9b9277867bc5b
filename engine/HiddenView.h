#pragma once

class QWebEnginePage;
class QWebEngineView;

namespace quor {

// Shows a page that nobody looks at (the hidden second game browser) so that it runs
// like a shown one: a page without a shown view gets no animation frames at all, and
// (unless prepareEngine() was called) its timers are slowed to about one a second. The
// view is a real, shown window placed outside every screen, frameless, never focused
// and kept off the task bar. The caller owns the view; the page is not taken
// over and must outlive it.
QWebEngineView *showHiddenView(QWebEnginePage *page);

} // namespace quor
