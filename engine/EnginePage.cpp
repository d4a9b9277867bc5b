#include "EnginePage.h"

#include <QLoggingCategory>

namespace quor {

namespace {
Q_LOGGING_CATEGORY(lcPage, "quor.engine.page", QtInfoMsg)
}

EnginePage::EnginePage(
    QWebEngineProfile *profile, const QString &token, BodyRewriter rewriter, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_prefix(token + QLatin1Char(':'))
    , m_rewriter(std::move(rewriter))
{ }

bool EnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (isMainFrame)
        emit mainFrameNavigationRequested(url, type == NavigationTypeFormSubmitted);
    return true;
}

// Alerts are dismissed, as the silent original did.
void EnginePage::javaScriptAlert(const QUrl &, const QString &message)
{
    qCDebug(lcPage) << "alert dismissed:" << message;
}

// A question is answered "OK": the bot only presses what it means to press, and a game
// that asks "are you sure?" about that very action would otherwise make the bot repeat a
// click that never takes effect. The engine asks "leave this page?" (a page's
// beforeunload handler) this way too: OK leaves, so no page can hold the bot.
bool EnginePage::javaScriptConfirm(const QUrl &, const QString &message)
{
    qCDebug(lcPage) << "confirm answered OK:" << message;
    return true;
}

// A prompt is cancelled (the page gets null): the bot never types what a page asks for.
// The helper's own body channel is the one exception.
bool EnginePage::javaScriptPrompt(
    const QUrl &, const QString &message, const QString &defaultValue, QString *result)
{
    if (message == m_prefix + QLatin1String("body")) {
        if (!m_rewriter)
            return false;
        const std::optional<QString> body = m_rewriter(defaultValue);
        if (!body)
            return false;
        *result = *body;
        return true;
    }
    qCDebug(lcPage) << "prompt cancelled:" << message;
    return false;
}

void EnginePage::javaScriptConsoleMessage(
    JavaScriptConsoleMessageLevel, const QString &message, int, const QString &)
{
    if (message.startsWith(m_prefix))
        emit helperMessage(message.mid(m_prefix.size()));
}

// Pages that ask for a new window (target="_blank", window.open) get none.
QWebEnginePage *EnginePage::createWindow(WebWindowType)
{
    return nullptr;
}

QStringList EnginePage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    return {};
}

} // namespace quor
