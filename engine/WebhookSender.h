#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace quor {

struct Settings;

// Sends notices to the "[Notify]" Webhook address as a small JSON POST (Notice::json) in
// the background: send() returns at once, the reply is awaited by the event loop (which
// every wait of the bot pumps), and a receiver that does not answer within the timeout
// is given up. The address is read from the settings at the moment of sending; an empty
// one sends nothing. Only http and https addresses are used.
//
// A failure (an unusable address, no connection, no answer in time, an HTTP error) is
// reported once through the failure handler, then not again until a notice gets through.
// The report never holds the address (it often carries a token) nor the password.
class WebhookSender : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 5000;

    explicit WebhookSender(const Settings &settings, QObject *parent = nullptr);
    ~WebhookSender() override;

    void setFailureHandler(std::function<void(const QString &)> handler)
    {
        m_failureHandler = std::move(handler);
    }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // The password, masked as "***" in every notice sent.
    void setSecret(const QString &secret) { m_secret = secret; }

    void send(const QString &kind, const QString &text);
    int pending() const { return m_pending; }

signals:
    // A notice has been delivered (true) or given up (false).
    void finished(bool delivered);

private:
    void done(QNetworkReply *reply);
    void failed(const QString &reason);

    const Settings &m_settings;
    QNetworkAccessManager *m_network;
    std::function<void(const QString &)> m_failureHandler;
    QString m_secret;
    int m_timeoutMs = DefaultTimeoutMs;
    int m_pending = 0;
    bool m_failing = false; // a failure has been reported and none delivered since
};

} // namespace quor
