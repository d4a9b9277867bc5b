#pragma once

#include <QWebEnginePage>

#include <functional>
#include <optional>

namespace quor {

// The engine's page with the answers a browser nobody watches must give: no script dialog
// ever waits for a person, no new window opens, no file is chosen. It reports what the
// load tracking needs (a navigation of the top-level document is about to start) and the
// helper script's messages, and carries the synchronous channel through which the helper
// offers outgoing form bodies. Every override answers at once: none runs an event loop.
class EnginePage : public QWebEnginePage {
    Q_OBJECT
public:
    using BodyRewriter = std::function<std::optional<QString>(const QString &body)>;

    // `token` tags the helper's messages (see pageScripts::helper).
    EnginePage(QWebEngineProfile *profile, const QString &token, BodyRewriter rewriter,
        QObject *parent = nullptr);

signals:
    // A navigation of the top-level document has been accepted and is about to start;
    // `formSent` when a form's submission asks for it.
    void mainFrameNavigationRequested(const QUrl &url, bool formSent);
    // A console line of the helper, without its token prefix.
    void helperMessage(const QString &message);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &message,
        const QString &defaultValue, QString *result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
        int lineNumber, const QString &sourceId) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
        const QStringList &acceptedMimeTypes) override;

private:
    QString m_prefix;
    BodyRewriter m_rewriter;
};

} // namespace quor
