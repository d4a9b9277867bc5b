/*
 * Each notice becomes its own POST, so several can be open at once. send() checks the address,
 * masks the secret, starts the request and raises the pending count; done() runs later from the
 * event loop, lowers the count and judges the reply. Both report trouble through failed(), where
 * m_failing silences repeats until done() sees a delivery. A notice that passes the empty-address
 * check normally ends in one finished signal.
 */
#include "WebhookSender.h"

#include "notify/Notice.h"
#include "settings/Settings.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace quor {

namespace {

const QString FailurePrefix = QStringLiteral("Оповещение на webhook не отправлено: ");

QString reasonOf(QNetworkReply *reply)
{
    // Without an HTTP response the attribute is unset and reads as 0. The status is tested first
    // because Qt also sets an error for replies such as 404, and the status says more.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0)
        return QStringLiteral("получатель ответил HTTP %1.").arg(status);
    switch (reply->error()) {
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QStringLiteral("получатель не ответил вовремя.");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("адрес не найден.");
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("соединение отклонено.");
    default:
        // Qt's own error text names the address, which may carry a token: only the code.
        return QStringLiteral("ошибка сети %1.").arg(int(reply->error()));
    }
}

} // namespace

WebhookSender::WebhookSender(const Settings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_network(new QNetworkAccessManager(this))
{ }

WebhookSender::~WebhookSender()
{
    // Replies still open are aborted now; nobody is told any more.
    m_failureHandler = nullptr;
    // Left to the QObject parent, the manager would be deleted only after the members that done()
    // uses are gone.
    delete m_network;
}

void WebhookSender::send(const QString &kind, const QString &text)
{
    const QString address = m_settings.Webhook.trimmed();
    if (address.isEmpty())
        return;
    if (!Notice::isWebhookAddress(address)) {
        failed(QStringLiteral("адрес должен начинаться с http:// или https://."));
        emit finished(false);
        return;
    }
    QString body = text;
    // An empty search string would match at every position and fill the text with asterisks.
    if (!m_secret.isEmpty())
        body.replace(m_secret, QStringLiteral("***"));
    QNetworkRequest request { QUrl(address) };
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // The limit is on inactivity: Qt aborts the transfer when no bytes move for this long.
    request.setTransferTimeout(m_timeoutMs);
    // A redirect never turns https into http.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    ++m_pending;
    QNetworkReply *reply
        = m_network->post(request, Notice::json(QDateTime::currentDateTime(), kind, body));
    connect(reply, &QNetworkReply::finished, this, [this, reply] { done(reply); });
}

void WebhookSender::done(QNetworkReply *reply)
{
    // The reply is still emitting its signal here, so it can't be deleted directly; it stays
    // readable until control returns to the event loop.
    reply->deleteLater();
    // Lowered before finished is emitted, because HeadlessRunner::finish() reads pending() in that
    // signal to decide whether to exit.
    --m_pending;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool delivered
        = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (delivered)
        m_failing = false;
    else
        failed(reasonOf(reply));
    emit finished(delivered);
}

void WebhookSender::failed(const QString &reason)
{
    if (m_failing)
        return;
    m_failing = true;
    if (m_failureHandler)
        m_failureHandler(FailurePrefix + reason);
}

} // namespace quor
