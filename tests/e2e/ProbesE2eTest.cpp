// The runner's probes end to end: --listen on a free port of 127.0.0.1 answers while the
// bot fights (health, readiness, metrics that promtool accepts), fails the health of a
// wait held past its ceiling and of a restart loop, and with --park a captcha keeps the
// program up, not ready, until SIGTERM ends it with status 0.

#include "GameE2e.h"

#include "settings/ControlValues.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <httplib.h>

#include <gtest/gtest.h>

namespace quor::e2e {

namespace {

// As the fights' own tests: the game 30 times faster, health back at once, an 8 s rest.
const QString FastStreet = QStringLiteral("speed=30\nrest=240\nhpregen=100000\nwanted=-4\n"
                                          "wanteddrop=600\nmoney=5000\n");

struct Answer {
    int status = 0; // 0: no answer
    QString body;
    QString contentType;
};

class ProbesE2e : public GameE2e {
protected:
    // gameSpeed: the bot's wait ceilings and its health's spans (ten minutes without a good
    // page, five of grace past a ceiling) shortened as much; 0 leaves them as they are.
    void startRunner(const QStringList &arguments, int gameSpeed = 0,
        std::function<void(ControlValues &)> options = streetOnly)
    {
        TestSettings settings;
        settings.more = std::move(options);
        ASSERT_TRUE(m_runner.prepare(m_server.base(), settings));
        m_runner.setGameSpeed(gameSpeed);
        m_runner.start(arguments);
        // The port the system picked, from the runner's line.
        const std::optional<QString> line = m_runner.waitForLine(
            QStringLiteral("Проверки и метрики: http://127.0.0.1:"), StartMs);
        ASSERT_TRUE(line.has_value()) << m_runner.output().toStdString();
        const QRegularExpressionMatch port
            = QRegularExpression(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)/")).match(*line);
        ASSERT_TRUE(port.hasMatch());
        m_port = port.captured(1).toInt();
        ASSERT_GT(m_port, 0);
    }

    Answer get(const char *path, bool post = false) const
    {
        httplib::Client client("127.0.0.1", m_port);
        client.set_connection_timeout(5);
        client.set_read_timeout(10);
        const httplib::Result result
            = post ? client.Post(path, "x", "text/plain") : client.Get(path);
        if (!result)
            return {};
        return { result->status, QString::fromStdString(result->body),
            QString::fromStdString(result->get_header_value("Content-Type")) };
    }

    // `promtool check metrics` on the text, when promtool is installed: its complaints,
    // empty when it has none.
    static std::optional<QString> promtoolComplaints(const QString &metrics)
    {
        const QString promtool = QStandardPaths::findExecutable(QStringLiteral("promtool"));
        if (promtool.isEmpty())
            return std::nullopt;
        QProcess check;
        check.start(promtool, { QStringLiteral("check"), QStringLiteral("metrics") });
        if (!check.waitForStarted(5000))
            return QStringLiteral("promtool did not start");
        check.write(metrics.toUtf8());
        check.closeWriteChannel();
        if (!check.waitForFinished(20000))
            return QStringLiteral("promtool did not finish");
        const QString said
            = QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
        if (check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0)
            return said.isEmpty() ? QStringLiteral("promtool failed") : said;
        return said.trimmed();
    }

    // Nothing of the account or the game's address in an answer.
    void expectNothingOfTheAccount(const QString &text) const
    {
        for (const QString &secret :
            { QStringLiteral("player@quor.test"), QStringLiteral("practice"),
                QStringLiteral("Практик"), m_server.base(), QStringLiteral("127.0.0.1") })
            EXPECT_FALSE(text.contains(secret)) << secret.toStdString() << " in\n"
                                                << text.toStdString();
    }

    int m_port = 0;
};

} // namespace

// A run with fights: healthy and ready while it plays, the metrics count the fights and
// pass promtool's check; only GET is served.
TEST_F(ProbesE2e, TheProbesAnswerWhileTheBotFights)
{
    startServer(FastStreet
        + QStringLiteral("opponent=Жертва; result=win; loot=1234; ore=1\n"
                         "opponent=Тихоня; result=lose; loss=150\n"));
    startRunner({ QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0") });

    ASSERT_TRUE(seeHistory(QStringLiteral("Атака завершена  Получено монет: 1,234"), StartMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("Атака завершена  Получено монет: -150")));

    const Answer health = get("/healthz");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body, QStringLiteral("ok\n"));
    const Answer ready = get("/readyz");
    EXPECT_EQ(ready.status, 200);
    EXPECT_EQ(ready.body, QStringLiteral("ok\n"));

    const Answer metrics = get("/metrics");
    ASSERT_EQ(metrics.status, 200);
    EXPECT_EQ(metrics.contentType, QStringLiteral("text/plain; version=0.0.4; charset=utf-8"));
    const QString &text = metrics.body;
    EXPECT_TRUE(text.contains(QStringLiteral("\nquor_fights_total{result=\"won\"} 1\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nquor_fights_total{result=\"lost\"} 1\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nquor_loot_total{kind=\"coins\"} 1234\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nquor_needs_person 0\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nquor_healthy 1\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("quor_build_info{version=\"4.8\"} 1\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nquor_activity_info{label=\"")));
    const QRegularExpressionMatch pages
        = QRegularExpression(QStringLiteral("\nquor_pages_read_total (\\d+)\n")).match(text);
    ASSERT_TRUE(pages.hasMatch());
    EXPECT_GT(pages.captured(1).toInt(), 5);
    const QRegularExpressionMatch last
        = QRegularExpression(QStringLiteral("\nquor_last_good_page_timestamp_seconds ([0-9.]+)\n"))
              .match(text);
    ASSERT_TRUE(last.hasMatch());
    EXPECT_NEAR(last.captured(1).toDouble(), double(QDateTime::currentSecsSinceEpoch()), 60.0);
    expectNothingOfTheAccount(text);
    if (const std::optional<QString> complaints = promtoolComplaints(text)) {
        EXPECT_EQ(complaints->toStdString(), "") << text.toStdString();
    }

    EXPECT_EQ(get("/healthz", true).status, 405);
    EXPECT_EQ(get("/nothing").status, 404);
    stop();
}

// A wait the bot stays in past its ceiling without a good page fails the health, naming
// the wait. Here the health wait: no health comes back, and the bot looks at it every
// 180 s, while at the speed-up of 200 its ceiling is 76.5 s and the spans 3 s and 1.5 s
// — the bot sits in the wait as one that hangs would.
TEST_F(ProbesE2e, AWaitHeldPastItsCeilingFailsTheHealth)
{
    startServer(QStringLiteral("speed=30\nrest=240\nhp=50\nmaxhp=1000\nhpregen=0\n"
                               "wanted=-4\nmoney=5000\n"));
    // No patrol while health is low either: the bot waits for it.
    startRunner({ QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0") }, 200,
        [](ControlValues &c) {
            streetOnly(c);
            c.setChecked(QStringLiteral("GoToDozorIfLowHPOrLevelMilitiaEdit"), false);
        });
    ASSERT_TRUE(seeHistory(QStringLiteral("Ждем восстановления здоровья"), StartMs));
    QElapsedTimer waiting;
    waiting.start();

    // Within the ceiling the wait holds the health, though no page has come for longer
    // than the silence allows.
    QThread::msleep(10000);
    Answer health = get("/healthz");
    EXPECT_EQ(health.status, 200) << health.body.toStdString();

    // Past the ceiling and its grace: 503 with the reason, until the bot's next look.
    QThread::msleep(std::max<qint64>(0, 82000 - waiting.elapsed()));
    health = get("/healthz");
    EXPECT_EQ(health.status, 503);
    EXPECT_TRUE(health.body.startsWith(QStringLiteral("no good page for ")))
        << health.body.toStdString();
    EXPECT_TRUE(health.body.contains(
        QStringLiteral("; the wait «Восстановление здоровья» is past its ceiling by ")))
        << health.body.toStdString();
    EXPECT_TRUE(health.body.endsWith(QLatin1Char('\n')));
    EXPECT_EQ(health.body.count(QLatin1Char('\n')), 1) << "one line";
    const Answer metrics = get("/metrics");
    EXPECT_TRUE(metrics.body.contains(QStringLiteral("\nquor_healthy 0\n")))
        << metrics.body.toStdString();
    // Alive and playing as far as readiness goes: no person is needed.
    EXPECT_EQ(get("/readyz").status, 200);
    EXPECT_LT(waiting.elapsed(), 175000) << "the bot looked again before the answers";
    stop();
}

// Error pages and restarts, one after the other, and never a good page: the health fails
// (the bot's own restarts are no progress) and comes back with the game.
TEST_F(ProbesE2e, ARestartLoopFailsTheHealthUntilTheGameAnswersAgain)
{
    startServer(FastStreet
        + QStringLiteral("opponent=Жертва; result=win; loot=10\n"));
    // The spans shortened 60 times: ten seconds without a good page, five of grace.
    startRunner({ QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0") }, 60);
    ASSERT_TRUE(seeHistory(QStringLiteral("Атака завершена  Получено монет: 10"), StartMs));
    EXPECT_EQ(get("/healthz").status, 200);

    ASSERT_FALSE(m_server.control(QStringLiteral("fault?kind=error502")).isEmpty());
    for (int restart = 0; restart < 3; ++restart) {
        ASSERT_TRUE(seeHistory(QStringLiteral("Рестарт бота через 1-2 секунд.")));
        ASSERT_TRUE(seeHistory(QStringLiteral("Перезапуск бота")));
    }
    Answer health;
    ASSERT_TRUE(eventually(
        [&] {
            health = get("/healthz");
            return health.status == 503;
        },
        30000))
        << health.body.toStdString();
    EXPECT_TRUE(health.body.startsWith(QStringLiteral("no good page for ")))
        << health.body.toStdString();
    EXPECT_TRUE(health.body.contains(QStringLiteral("; restarts in a row: ")))
        << health.body.toStdString();
    EXPECT_EQ(get("/readyz").status, 200) << "no person is needed for error pages";

    ASSERT_FALSE(m_server.control(QStringLiteral("fault?kind=error502&count=0")).isEmpty());
    ASSERT_TRUE(eventually([&] { return get("/healthz").status == 200; }, 30000))
        << m_runner.output().toStdString();
    stop();
}

// The captcha ends the run; with --park the program stays: alive, not ready, a person
// needed; SIGTERM ends it with status 0 within 5 s.
TEST_F(ProbesE2e, ParkedAfterACaptchaUntilSigterm)
{
    startServer(FastStreet + QStringLiteral("captcha=1\n"));
    startRunner(
        { QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--park") });
    ASSERT_TRUE(seeHistory(QStringLiteral("Вылезла капча."), StartMs));
    ASSERT_TRUE(seeHistory(QStringLiteral("Нужен человек: браузеры остановлены"), 20000));

    const Answer ready = get("/readyz");
    EXPECT_EQ(ready.status, 503);
    EXPECT_EQ(ready.body, QStringLiteral("stopped: needs a person (parked until SIGTERM)\n"));
    const Answer health = get("/healthz");
    EXPECT_EQ(health.status, 200);
    const Answer metrics = get("/metrics");
    ASSERT_EQ(metrics.status, 200);
    EXPECT_TRUE(metrics.body.contains(QStringLiteral("\nquor_needs_person 1\n")))
        << metrics.body.toStdString();
    EXPECT_TRUE(metrics.body.contains(QStringLiteral("\nquor_parked 1\n")));
    expectNothingOfTheAccount(metrics.body);
    if (const std::optional<QString> complaints = promtoolComplaints(metrics.body)) {
        EXPECT_EQ(complaints->toStdString(), "") << metrics.body.toStdString();
    }
    // Still up a moment later (without --park it would have ended with status 1).
    QThread::msleep(1000);
    EXPECT_TRUE(m_runner.running());
    EXPECT_EQ(get("/readyz").status, 503);
    EXPECT_EQ(m_runner.killRenderers(), 0) << "the pages were not discarded";

    QElapsedTimer stopping;
    stopping.start();
    m_runner.terminate();
    const std::optional<int> exited = m_runner.waitForExit(5000);
    ASSERT_TRUE(exited.has_value()) << "no exit within 5 s after SIGTERM";
    EXPECT_EQ(*exited, 0);
    EXPECT_LT(stopping.elapsed(), 5000);
}

} // namespace quor::e2e
