#pragma once

#include <QString>

#include <vector>

namespace quor::pageScripts {

// The helper installed in the isolated script world of every top-level document, before
// the page's own scripts run. It defines `__quor` with what the page text needs and the
// element primitives, notes when the document starts to be left, and (when rewriteBodies
// is true) offers every url-encoded form body to the host before it leaves. `token` is a
// per-browser secret that tags the messages the helper sends to the host (console lines and the
// synchronous body channel), so that the page cannot forge them.
QString helper(const QString &token, bool rewriteBodies);

// Expressions evaluated in the isolated world. They answer "__quor_missing__" in a
// document that has no helper yet; the caller then runs helper() and tries again.
// The document's markup for the page text: [stamp] when it has not changed since the copy
// stamped `lastStamp`, else [stamp, outerHTML, quirks, namespaces] (see helper.js).
QString copy(const QString &lastStamp);
// The facts PageTextRewriter asks for: `kindsJson` [[ns, tag], ...], `stylesJson`
// [[ns, value], ...]; answers [[property names, ...], [parsed styles, ...]].
QString facts(const QString &kindsJson, const QString &stylesJson);
// Columns of several properties of one collection, read from one set of elements.
QString enumerate(int collection, const std::vector<int> &properties);
// `kind`: "click", "submit", "value", "select"; `argument` is JSON text. Answers true
// when done, "gone" when the element has left the page, false when it cannot be done.
QString act(
    int collection, int index, const QString &kind, const QString &argumentJson, int callId);
// Around a page script: arm() forgets that the document was being left; settle(id) sends
// "settled:<id>:<0|1>" two task turns later, as an action does.
QString arm();
QString settle(int callId);

} // namespace quor::pageScripts
