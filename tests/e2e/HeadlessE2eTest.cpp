// The headless runner against the practice server: log-in, passes, Stop, and the faults
// the bot recovers from or stops at. Each test has its own server and its own folder.

#include "HeadlessProcess.h"
#include "PracticeProcess.h"

#include "platform/SecretBoxSodium.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace quor::e2e {

namespace {

// Bounds for the waits on the runner's output. Generous: the machine may be busy.
constexpr int StartMs = 30000; // the engine's start, the pages, the log-in, a pass
constexpr int PassMs = 15000;
constexpr int ExitMs = 20000;
constexpr int ReLoginMs = 75000; // the re-login timer waits 10 to 60 s
constexpr int HeldPageMs = 140000; // a page wait gives up after 120 s

const QString Started = QStringLiteral("  #  Старт бота");
const QString PassEnd = QStringLiteral("  #  Сумма характеристик персонажа: ");

class HeadlessE2e : public ::testing::Test {
protected:
    // The server with these scenario lines (empty: the default game).
    void startServer(const QString &scenario = {})
    {
        QString scenarioFile;
        if (!scenario.isEmpty()) {
            scenarioFile = m_scenarios.filePath(QStringLiteral("scenario.txt"));
            QFile file(scenarioFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(scenario.toUtf8());
        }
        ASSERT_TRUE(m_server.start(scenarioFile));
    }

    void startRunner(const QStringList &arguments = {}, const TestSettings &settings = {})
    {
        ASSERT_TRUE(m_runner.prepare(m_server.base(), settings));
        m_runner.start(arguments);
    }

    // The next line (after the last one waited for) that contains `text`.
    bool seeLine(const QString &text, int timeoutMs)
    {
        if (m_runner.waitForLine(text, timeoutMs))
            return true;
        ADD_FAILURE() << "no line with \"" << text.toStdString() << "\" in:\n"
                      << m_runner.output().toStdString() << "\nstandard error ends:\n"
                      << m_runner.errorOutput().toStdString();
        return false;
    }

    void expectExit(int status)
    {
        const std::optional<int> exited = m_runner.waitForExit(ExitMs);
        ASSERT_TRUE(exited.has_value()) << m_runner.output().toStdString();
        EXPECT_EQ(*exited, status) << m_runner.output().toStdString();
    }

    int logIns() const { return int(m_server.requestLog().count(QStringLiteral("POST /login "))); }

    QTemporaryDir m_scenarios;
    PracticeProcess m_server;
    HeadlessProcess m_runner; // after the server: killed first
};

// Log-in with the stored e-mail and password, passes that read the character's values
// (developer mode lines), and a SIGTERM that stops the run and ends the program cleanly.
// Between the passes a fight and its rest (8 s at the game's speed 30).
TEST_F(HeadlessE2e, LogsInReadsTheCharacterAndStopsOnSigterm)
{
    startServer(QStringLiteral("nick=Тестер\nlevel=7\nmoney=1234567\nore=89\nhp=630\nmaxhp=840\n"
                               "wanted=-3\nhealth=10\nstrength=20\ndexterity=30\nstamina=40\n"
                               "cunning=50\nattentiveness=60\ncharisma=70\n"
                               "speed=30\nrest=240\nhpregen=0\npatrol=0\n"));
    startRunner();

    ASSERT_TRUE(seeLine(QStringLiteral("  #  DeveloperMode: on; Quor ver 4.8"), StartMs));
    ASSERT_TRUE(seeLine(Started, PassMs));
    for (const char *expected : { "$Золота: 1,234,567", "$Руды: 89", "$Здоровье: 630/840 [75%]",
             "$Уровень: 7", "$Ник: Тестер", "$Розыск: -3" })
        ASSERT_TRUE(seeLine(QStringLiteral("  #  ") + QString::fromUtf8(expected), PassMs));
    ASSERT_TRUE(seeLine(PassEnd, PassMs));
    // A second pass: the cycle goes on.
    ASSERT_TRUE(seeLine(QStringLiteral("  #  $Ник: Тестер"), 3 * PassMs));
    EXPECT_EQ(logIns(), 1);

    m_runner.terminate();
    expectExit(0);
    EXPECT_FALSE(m_runner.output().contains(QStringLiteral("practice")))
        << "the password was printed";
}

// An error page stops the run with its history lines; the restart comes after the drawn
// delay and the run goes on in the run mode it had (metro only: at a level too low for
// the metro the restarted run stops with the metro's message, which a full run would not).
TEST_F(HeadlessE2e, ErrorPageRestartsAfterTheDelayInTheSameRunMode)
{
    startServer(QStringLiteral("level=5\n"));
    startRunner({ QStringLiteral("metro") });
    ASSERT_TRUE(seeLine(PassEnd, StartMs));

    ASSERT_FALSE(m_server.control(QStringLiteral("fault?kind=error502&count=1")).isEmpty());
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Не удалось открыть страницу"), PassMs));
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Рестарт бота через 1-2 секунд."), PassMs));
    ASSERT_FALSE(m_server.control(QStringLiteral("state?level=4")).isEmpty());
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Перезапуск бота"), PassMs));
    const qint64 waited = m_runner.arrivalMs(QStringLiteral("Перезапуск бота"))
        - m_runner.arrivalMs(QStringLiteral("Не удалось открыть страницу"));
    EXPECT_GE(waited, 900); // at least DelayForReconnect (1 s) ...
    EXPECT_LE(waited, 6000); // ... and not much more than DelayForReconnectTo (2 s)

    ASSERT_TRUE(seeLine(Started, PassMs));
    ASSERT_TRUE(seeLine(QStringLiteral("  #  $Уровень: 4"), PassMs));
    ASSERT_TRUE(
        seeLine(QStringLiteral("  #  Сообщение: У Вас слишком низкий уровень для работы в метро."),
            PassMs));
    expectExit(1);
}

// The page of a restart held open by the server (it sends the page but never ends it):
// after about 120 s the bot ends the held load, carries on with what the page showed,
// and its requests reach the server again: the next run logs its passes. (This waits
// out the bot's 120 s page limit, so it lasts over two minutes.)
TEST_F(HeadlessE2e, PageHeldOpenAtARestartIsGivenUpAndTheRunGoesOn)
{
    // No police on the way, a short rest and no patrol offered, so that after a fight the
    // next pass comes soon.
    startServer(QStringLiteral("wanted=-3\nspeed=30\nrest=240\npatrol=0\n"));
    startRunner();
    ASSERT_TRUE(seeLine(PassEnd, StartMs));
    ASSERT_FALSE(m_server.control(QStringLiteral("fault?kind=hang&count=1")).isEmpty());
    ASSERT_FALSE(m_server.control(QStringLiteral("fault?kind=error502&count=1")).isEmpty());
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Не удалось открыть страницу"), PassMs));
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Перезапуск бота"), PassMs));
    ASSERT_TRUE(seeLine(QStringLiteral("  #  $Страница долго загружается."), HeldPageMs));
    ASSERT_TRUE(seeLine(Started, PassMs));
    ASSERT_TRUE(seeLine(PassEnd, PassMs));
    ASSERT_TRUE(seeLine(PassEnd, 3 * PassMs)); // and the passes go on, after a fight
    const QString log = m_server.requestLog();
    EXPECT_EQ(log.count(QStringLiteral("fault=hang")), 1) << log.toStdString();
    EXPECT_GE(
        log.mid(log.indexOf(QStringLiteral("fault=hang"))).count(QStringLiteral("GET /player")), 2)
        << log.toStdString();

    m_runner.terminate();
    expectExit(0);
}

// The engine's renderers killed while the bot plays, as a crash would end them (again
// until the bot notices: a renderer killed during a pause comes back with its page and
// costs nothing). The run stops on the lost page and restarts; no message box holds it.
TEST_F(HeadlessE2e, KilledRendererEndsInARestartAndThePassesGoOn)
{
    startServer(QStringLiteral("wanted=-3\nspeed=30\nrest=240\n"));
    startRunner();
    ASSERT_TRUE(seeLine(PassEnd, StartMs));
    const QString restart = QStringLiteral("  #  Рестарт бота через 1-2 секунд.");
    int killed = 0;
    for (int tries = 0; tries < 60 && !m_runner.waitForLine(restart, 500); ++tries)
        killed += m_runner.killRenderers();
    ASSERT_NE(m_runner.arrivalMs(restart), -1) << killed << " renderers killed\n"
                                               << m_runner.output().toStdString();
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Перезапуск бота"), PassMs));
    ASSERT_TRUE(seeLine(Started, PassMs));
    ASSERT_TRUE(seeLine(PassEnd, PassMs));
    EXPECT_FALSE(m_runner.output().contains(QStringLiteral("Сообщение: ")))
        << m_runner.output().toStdString();

    m_runner.terminate();
    expectExit(0);
}

// A run without the hunting club never makes the hidden second browser, and the maker's
// page is let go once the version test has read it: between the starts the game page is
// the only renderer. A restart reads the maker's page afresh for its version test.
TEST_F(HeadlessE2e, BetweenStartsTheGamePageIsTheOnlyRenderer)
{
    startServer();
    startRunner();
    ASSERT_TRUE(seeLine(PassEnd, StartMs));
    const auto makerReads = [this] {
        return int(m_server.requestLog().count(QStringLiteral("GET /maker/?from=quor")));
    };
    EXPECT_EQ(makerReads(), 1);
    const auto renderersNow = [this] { return m_runner.renderers(); };
    QElapsedTimer clock;
    clock.start();
    while (renderersNow() != 1 && clock.elapsed() < PassMs)
        QThread::msleep(100);
    EXPECT_EQ(renderersNow(), 1);
    ASSERT_TRUE(seeLine(PassEnd, 3 * PassMs));
    EXPECT_EQ(renderersNow(), 1) << "a second pass made another page";

    ASSERT_FALSE(m_server.control(QStringLiteral("fault?kind=error502&count=1")).isEmpty());
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Перезапуск бота"), PassMs));
    ASSERT_TRUE(seeLine(Started, PassMs));
    EXPECT_EQ(makerReads(), 2);
    ASSERT_TRUE(seeLine(PassEnd, PassMs));
    clock.restart();
    while (renderersNow() != 1 && clock.elapsed() < PassMs)
        QThread::msleep(100);
    EXPECT_EQ(renderersNow(), 1);

    m_runner.terminate();
    expectExit(0);
}

// The maker's site does not answer at start (its page held open): after the page limit
// the version test is skipped with its line and the run goes on; a restart later does not
// wait for the maker's page again. (This waits out the 120 s limit.)
TEST_F(HeadlessE2e, SilentMakersSiteSkipsTheVersionTestAndTheRunGoesOn)
{
    startServer(QStringLiteral("fault=makerhang:1\n"));
    startRunner();
    ASSERT_TRUE(
        seeLine(QStringLiteral("  #  Сайт разработчика не отвечает, проверка версии пропущена."),
            HeldPageMs));
    ASSERT_TRUE(seeLine(Started, PassMs));
    ASSERT_TRUE(seeLine(PassEnd, PassMs));
    EXPECT_GE(m_runner.arrivalMs(Started), 110000); // it did wait for the maker's page

    ASSERT_FALSE(m_server.control(QStringLiteral("fault?kind=error502&count=1")).isEmpty());
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Перезапуск бота"), PassMs));
    ASSERT_TRUE(seeLine(Started, PassMs));
    ASSERT_TRUE(seeLine(PassEnd, PassMs));

    m_runner.terminate();
    expectExit(0);
}

// Idle with a restart armed, the program waits for it; a signal then ends it at once,
// cleanly, and the restart never comes.
TEST_F(HeadlessE2e, SigtermWhileARestartIsArmedEndsCleanly)
{
    startServer(QStringLiteral("fault=error503:1\n"));
    TestSettings settings;
    settings.delayForReconnect = 30;
    settings.delayForReconnectTo = 40;
    startRunner({}, settings);
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Рестарт бота через 30-40 секунд."), StartMs));
    m_runner.terminate();
    expectExit(0);
    EXPECT_EQ(m_runner.arrivalMs(QStringLiteral("Перезапуск бота")), -1);
}

// The session expires: the login form comes back, "Релогин", and after the re-login
// timer a new run logs in again.
TEST_F(HeadlessE2e, ExpiredSessionLogsInAgain)
{
    startServer();
    startRunner();
    ASSERT_TRUE(seeLine(PassEnd, StartMs));
    ASSERT_FALSE(m_server.control(QStringLiteral("expire")).isEmpty());

    ASSERT_TRUE(seeLine(QStringLiteral("  #  Релогин"), PassMs));
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Перезапуск бота"), ReLoginMs));
    ASSERT_TRUE(seeLine(Started, PassMs));
    ASSERT_TRUE(seeLine(PassEnd, PassMs));
    EXPECT_EQ(logIns(), 2);

    m_runner.terminate();
    expectExit(0);
}

// Wrong credentials: the game shows the login form again after the submit; the bot
// retries after the re-login timer, and this time gets in.
TEST_F(HeadlessE2e, RejectedLogInIsRetried)
{
    startServer(QStringLiteral("fault=badlogin:1\n"));
    startRunner();
    ASSERT_TRUE(seeLine(Started, StartMs));
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Релогин"), PassMs));
    EXPECT_EQ(m_runner.arrivalMs(PassEnd), -1) << "a pass ran without a log-in:\n"
                                               << m_runner.output().toStdString();

    ASSERT_TRUE(seeLine(QStringLiteral("  #  Перезапуск бота"), ReLoginMs));
    ASSERT_TRUE(seeLine(Started, PassMs));
    ASSERT_TRUE(seeLine(PassEnd, PassMs));
    EXPECT_EQ(logIns(), 2);

    m_runner.terminate();
    expectExit(0);
}

// The game refuses every log-in: two re-logins, and the third refusal in a row ends the
// run with its message and no restart, so the program ends with status 1.
TEST_F(HeadlessE2e, ThreeRefusedLogInsStopWithTheMessage)
{
    startServer(QStringLiteral("fault=badlogin:3\n"));
    startRunner();
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Сообщение: Игра трижды подряд отказала во входе с "
                                       "сохранёнными e-mail и паролем. Проверьте их в настройках "
                                       "(Общие > Автологин) и запустите бота."),
        StartMs + 2 * ReLoginMs));
    expectExit(1);
    EXPECT_EQ(logIns(), 3);
    EXPECT_EQ(m_runner.output().count(QStringLiteral("  #  Релогин")), 2);
    EXPECT_EQ(m_runner.arrivalMs(PassEnd), -1);
}

// The key folder replaced after the password was stored: the sealed password does not
// open. The bot says so, never sends the log-in form, and ends with status 1.
TEST_F(HeadlessE2e, APasswordWhoseKeyWasReplacedIsNeverSent)
{
    startServer();
    ASSERT_TRUE(m_runner.prepare(m_server.base(), TestSettings {}));
    const QString keys = m_runner.folder() + QStringLiteral("/data/quor");
    ASSERT_TRUE(QFile::exists(keys + QStringLiteral("/secret.key")));
    ASSERT_TRUE(QDir(keys).removeRecursively());
    {
        SecretBoxSodium replaced(keys);
        ASSERT_TRUE(replaced.protect(QByteArrayLiteral("other"), nullptr));
    }
    m_runner.start();
    const QString message = QStringLiteral("Сохранённый пароль не удалось расшифровать (ключ "
                                           "потерян или заменён). Введите пароль заново в "
                                           "настройках (Общие > Автологин).");
    ASSERT_TRUE(seeLine(QStringLiteral("  #  ") + message, StartMs));
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Сообщение: ") + message, PassMs));
    expectExit(1);
    EXPECT_EQ(logIns(), 0);
    EXPECT_EQ(m_runner.arrivalMs(QStringLiteral("Релогин")), -1);
}

// Conditions the bot cannot handle end the run with a message (shown as a history line
// with the prefix "Сообщение: ") and no restart, so the program ends with status 1.
TEST_F(HeadlessE2e, ChatFramesetStopsWithItsMessage)
{
    startServer();
    startRunner();
    ASSERT_TRUE(seeLine(PassEnd, StartMs));
    ASSERT_FALSE(m_server.control(QStringLiteral("fault?kind=chat")).isEmpty());
    ASSERT_TRUE(
        seeLine(QStringLiteral("  #  Сообщение: Для продолжения работы закройте чат"), PassMs));
    expectExit(1);
}

TEST_F(HeadlessE2e, VersionNoticeStopsBeforeTheRun)
{
    startServer(QStringLiteral("oldversion=1\n"));
    startRunner();
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Сообщение: Для продолжения работы скачайте новую "
                                       "версию бота по адресу: ")
            + m_server.base() + QStringLiteral("/maker/quor.php"),
        StartMs));
    expectExit(1);
    EXPECT_EQ(m_runner.arrivalMs(Started), -1);
    EXPECT_EQ(logIns(), 0);
}

TEST_F(HeadlessE2e, MissingCredentialsStopWithTheLogInMessage)
{
    startServer();
    TestSettings settings;
    settings.password.clear();
    startRunner({}, settings);
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Сообщение: Войдите в игру либо заполните форму "
                                       "автологина (Настройки > Общие > Автологин)."),
        StartMs));
    expectExit(1);
}

// A first run: the addresses of "[Server]" are still the placeholders a save writes. The
// runner says where to set them and ends before any page is opened or any run starts.
TEST_F(HeadlessE2e, PlaceholderAddressesStopBeforeAnyPage)
{
    ASSERT_TRUE(m_runner.prepare(QStringLiteral("http://game.invalid"), TestSettings {}));
    m_runner.start();
    ASSERT_TRUE(seeLine(QStringLiteral("  #  Сообщение: Не заданы адреса сервера (игра, сайт "
                                       "разработчика, страница партнёра). Укажите их в группе "
                                       "«Сервер» на странице «Общие» вкладки «Настройки»"),
        StartMs));
    expectExit(1);
    EXPECT_EQ(m_runner.arrivalMs(Started), -1);
}

// The command line: one optional run-mode name, anything else is refused with status 2
// before the engine starts.
TEST(HeadlessCommandLine, RefusesUnknownArguments)
{
    for (const QStringList &arguments : { QStringList { QStringLiteral("fast") },
             QStringList { QStringLiteral("metro"), QStringLiteral("job") } }) {
        QProcess process;
        process.start(QStringLiteral(QUOR_HEADLESS_BINARY), arguments);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(process.readAllStandardError().contains("usage: quor-headless"));
    }
}

} // namespace

} // namespace quor::e2e
