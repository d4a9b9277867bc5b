// The webhook sender against a local receiver: the body, the background sending, the
// timeout, the addresses it refuses, and a failure told once per streak.

#include "WebhookSender.h"
#include "TestServer.h"
#include "settings/Settings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quor {
namespace {

class Webhook : public testing::Test {
protected:
    // The three routes stand for the three ends of a notice: delivered, answered with an error,
    // and timed out, as the 3000 ms delay is well beyond the 500 ms timeout. `ok` has no page, so
    // its answer is a 200 with an empty body.
    Webhook()
    {
        test::TestServer::Route ok;
        m_server.route("/hook", ok);
        test::TestServer::Route broken;
        broken.status = 500;
        m_server.route("/broken", broken);
        test::TestServer::Route slow;
        slow.delayMs = 3000;
        m_server.route("/slow", slow);
        m_sender.setFailureHandler([this](const QString &text) { m_failures << text; });
        m_sender.setTimeoutMs(500);
    }

    // Sends one notice to `path` and waits for its end; whether it was delivered.
    bool sendTo(const std::string &path, const QString &kind = QStringLiteral("captcha"),
        const QString &text = QStringLiteral("\r\rВылезла капча"))
    {
        // The token is there to be looked for in failure texts. The server matches routes by path
        // alone, so the query does not change which one answers.
        m_settings.Webhook = m_server.url(path) + QStringLiteral("?token=s3cr3t");
        // The spy must exist before send(), or an end reported during the call would be missed.
        QSignalSpy finished(&m_sender, &WebhookSender::finished);
        m_sender.send(kind, text);
        // wait() waits for a further signal, so one that has already come must be checked for
        // first.
        if (finished.isEmpty() && !finished.wait(10000))
            return false;
        return finished.first().first().toBool();
    }

    // The settings are declared before the sender that is built on them, so they also outlive it.
    // Tests change the address between sends, and the next send uses the new one.
    test::TestServer m_server;
    Settings m_settings;
    WebhookSender m_sender { m_settings };
    QStringList m_failures;
};

TEST_F(Webhook, PostsTheNoticeAsJsonWithThePasswordMasked)
{
    m_sender.setSecret(QStringLiteral("practice"));
    ASSERT_TRUE(sendTo("/hook", QStringLiteral("stop"), QStringLiteral("Пароль practice неверен")));
    const std::vector<std::string> posts = m_server.posts("/hook");
    ASSERT_EQ(posts.size(), 1u);
    const QJsonObject notice
        = QJsonDocument::fromJson(QByteArray::fromStdString(posts[0])).object();
    EXPECT_EQ(notice.value(QStringLiteral("kind")).toString(), QStringLiteral("stop"));
    EXPECT_EQ(
        notice.value(QStringLiteral("text")).toString(), QStringLiteral("Пароль *** неверен"));
    EXPECT_TRUE(m_failures.isEmpty());
}

TEST_F(Webhook, ASlowReceiverNeverHoldsUpTheCaller)
{
    m_settings.Webhook = m_server.url("/slow");
    QSignalSpy finished(&m_sender, &WebhookSender::finished);
    m_sender.send(QStringLiteral("fight"), QStringLiteral("Атака завершена"));
    // Returned before any answer: the notice is on its way.
    EXPECT_EQ(m_sender.pending(), 1);
    EXPECT_TRUE(finished.isEmpty());
    ASSERT_TRUE(finished.wait(10000));
    // The 500 ms timeout passes long before the receiver's 3000 ms, so the notice ends as not
    // delivered.
    EXPECT_FALSE(finished.first().first().toBool()); // given up after the timeout
    EXPECT_EQ(m_sender.pending(), 0);
    ASSERT_EQ(m_failures.size(), 1);
    EXPECT_TRUE(m_failures[0].contains(QStringLiteral("не ответил вовремя")))
        << m_failures[0].toStdString();
}

TEST_F(Webhook, AFailureIsToldOncePerStreakWithoutTheAddress)
{
    EXPECT_FALSE(sendTo("/broken"));
    EXPECT_FALSE(sendTo("/broken"));
    // Two failures in a row, one message. The delivery below ends the streak, so the third failure
    // brings the count to 2.
    ASSERT_EQ(m_failures.size(), 1);
    EXPECT_EQ(m_failures[0],
        QStringLiteral("Оповещение на webhook не отправлено: получатель ответил HTTP 500."));
    EXPECT_TRUE(sendTo("/hook")); // delivered: the streak ends
    EXPECT_FALSE(sendTo("/broken"));
    EXPECT_EQ(m_failures.size(), 2);
    for (const QString &failure : m_failures)
        EXPECT_FALSE(failure.contains(QStringLiteral("s3cr3t"))
            || failure.contains(QStringLiteral("127.0.0.1")));
}

TEST_F(Webhook, OnlyHttpAndHttpsAddressesAreUsed)
{
    m_settings.Webhook.clear();
    QSignalSpy finished(&m_sender, &WebhookSender::finished);
    m_sender.send(QStringLiteral("fight"), QStringLiteral("Атака завершена"));
    // An empty address means the webhook is off, which is not a failure, so the handler stays
    // silent.
    EXPECT_EQ(m_sender.pending(), 0); // no address: nothing at all
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(m_failures.isEmpty());

    // Two other schemes and one address with no scheme. Each is turned down within send(), so
    // nothing is left pending.
    for (const char *address : { "file:///etc/passwd", "ftp://127.0.0.1/hook", "hook" }) {
        m_settings.Webhook = QString::fromLatin1(address);
        m_sender.send(QStringLiteral("fight"), QStringLiteral("Атака завершена"));
        EXPECT_EQ(m_sender.pending(), 0) << address;
    }
    // No delivery came between the three refusals, so only the first is told.
    ASSERT_EQ(m_failures.size(), 1); // one streak
    EXPECT_TRUE(m_failures[0].contains(QStringLiteral("http://"))) << m_failures[0].toStdString();
    EXPECT_EQ(m_server.served("/hook"), 0);
}

} // namespace
} // namespace quor
