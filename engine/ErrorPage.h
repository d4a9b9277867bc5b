#pragma once

#include <QString>

class QWebEngineLoadingInfo;

namespace quor {

// The page shown instead of the engine's own when a top-level load fails without a page
// of the server's (no connection, a name that does not resolve, an error status with an
// empty answer). It carries the original engine's error markers — the "<!-- Error Body
// -->" comment, and the no-connection item when the network failed — so that the page
// driver recognises it as an error page and arranges its restart.
QString errorPageHtml(const QWebEngineLoadingInfo &info);

} // namespace quor
