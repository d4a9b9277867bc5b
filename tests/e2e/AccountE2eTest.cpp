// One account per folder ("--dir DIR"), the lock that refuses a second program on the
// same folder, the daily history files, and the notices sent to a webhook: the programs
// as child processes against the practice game and a local receiver.

#include "HeadlessProcess.h"
#include "PracticeProcess.h"
#include "account/AccountLock.h"
#include "settings/ControlValues.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>

#include <chrono>
#include <mutex>
#include <thread>

#include <sys/stat.h>

namespace quor::e2e {

namespace {

constexpr int StartMs = 30000;
constexpr int ExitMs = 20000;

// A receiver of notices on a free loopback port: records every POST to /hook.
class Receiver {
public:
    Receiver()
    {
        m_server.Post("/hook", [this](const httplib::Request &request, httplib::Response &) {
            const std::lock_guard lock(m_mutex);
            m_bodies.push_back(QByteArray::fromStdString(request.body));
            m_types.push_back(QString::fromStdString(request.get_header_value("Content-Type")));
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~Receiver()
    {
        m_server.stop();
        m_thread.join();
    }
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/hook?token=s3cr3t").arg(m_port);
    }
    std::vector<QJsonObject> notices() const
    {
        const std::lock_guard lock(m_mutex);
        std::vector<QJsonObject> objects;
        for (const QByteArray &body : m_bodies)
            objects.push_back(QJsonDocument::fromJson(body).object());
        return objects;
    }
    QStringList contentTypes() const
    {
        const std::lock_guard lock(m_mutex);
        return m_types;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_bodies;
    QStringList m_types;
};

// Every daily history file of a folder, joined.
QString dailyHistory(const QString &accountDir)
{
    QString text;
    const QDir logs(QDir(accountDir).filePath(QStringLiteral("logs")));
    for (const QString &name : logs.entryList({ QStringLiteral("*.log") }, QDir::Files)) {
        QFile file(logs.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

TestSettings withWebhook(const QString &address)
{
    TestSettings settings;
    settings.more = [address](ControlValues &controls) {
        controls.setText(QStringLiteral("WebhookEdit"), address);
    };
    return settings;
}

} // namespace

// The account's settings, key, profile and history live in its folder; a second program
// on the same folder is refused while the first runs, and its refusal changes nothing.
TEST(AccountE2e, TheFolderHoldsTheAccountAndRefusesASecondProgram)
{
    PracticeProcess server;
    ASSERT_TRUE(server.start());
    QTemporaryDir accounts;
    const QString account = accounts.filePath(QStringLiteral("one"));

    HeadlessProcess first;
    ASSERT_TRUE(first.prepareAccount(server.base(), TestSettings {}, account));
    first.start({ QStringLiteral("--dir"), account });
    ASSERT_TRUE(first.waitForLine(QStringLiteral("  #  Старт бота"), StartMs))
        << first.output().toStdString() << first.errorOutput().toStdString();

    HeadlessProcess second;
    ASSERT_TRUE(second.prepare(server.base(), TestSettings {}));
    second.start({ QStringLiteral("--dir"), account, QStringLiteral("metro") });
    EXPECT_EQ(second.waitForExit(ExitMs), std::optional<int>(1));
    EXPECT_TRUE(second.errorOutput().contains(QStringLiteral("уже занята")))
        << second.errorOutput().toStdString();
    EXPECT_TRUE(second.lines().isEmpty()) << second.output().toStdString();
    EXPECT_TRUE(first.running());

    first.terminate();
    EXPECT_EQ(first.waitForExit(ExitMs), std::optional<int>(0)) << first.output().toStdString();

    // Everything of the account in its folder; nothing in the user's folders.
    EXPECT_TRUE(QFile::exists(account + QStringLiteral("/keys/secret.key")));
    EXPECT_TRUE(QDir(account + QStringLiteral("/browser")).exists());
    // (The engine itself still writes a small preferences file of the profile's name
    // under the user's data folder; no cookie, storage or key goes there.)
    EXPECT_FALSE(QDir(first.folder() + QStringLiteral("/data/quor/browser")).exists());
    EXPECT_FALSE(QDir(first.folder() + QStringLiteral("/data/quor/keys")).exists());
    const QString history = dailyHistory(account);
    EXPECT_TRUE(history.contains(QStringLiteral("  #  Старт бота"))) << history.toStdString();
    EXPECT_FALSE(history.contains(QStringLiteral("practice"))) << "the password in the history";
    const QStringList files = QDir(account + QStringLiteral("/logs")).entryList(QDir::Files);
    const auto dayFile = [](int daysBack) {
        return QDate::currentDate().addDays(-daysBack).toString(QStringLiteral("yyyy-MM-dd"))
            + QStringLiteral(".log");
    };
    EXPECT_TRUE(files.contains(dayFile(0)) || files.contains(dayFile(1))) // across midnight
        << files.join(QLatin1Char(' ')).toStdString();
}

// The window refuses a folder that another program holds, before it opens anything.
TEST(AccountE2e, TheWindowRefusesAFolderInUse)
{
    QTemporaryDir account;
    AccountLock held(account.filePath(QStringLiteral("quor.lock")));
    QString message;
    ASSERT_TRUE(held.tryLock(&message));

    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    window.setProcessEnvironment(environment);
    window.start(QStringLiteral(QUOR_WINDOW_BINARY), { QStringLiteral("--dir"), account.path() });
    ASSERT_TRUE(window.waitForFinished(ExitMs));
    EXPECT_EQ(window.exitCode(), 1);
    EXPECT_TRUE(
        QString::fromUtf8(window.readAllStandardError()).contains(QStringLiteral("уже занята")));
    EXPECT_FALSE(QFile::exists(account.filePath(QStringLiteral("Quor.ini"))));
    EXPECT_FALSE(QDir(account.filePath(QStringLiteral("browser"))).exists());
}

// Without "--dir" both programs play the account of the user's data folder (its profile
// and key): a second one there is refused as on a "--dir" folder, naming the folder and
// the process that holds it.
TEST(AccountE2e, ASecondProgramWithoutDirIsRefusedOnTheDefaultFolder)
{
    PracticeProcess server;
    ASSERT_TRUE(server.start());
    HeadlessProcess first;
    ASSERT_TRUE(first.prepare(server.base(), TestSettings {}));
    first.start();
    ASSERT_TRUE(first.waitForLine(QStringLiteral("  #  Старт бота"), StartMs))
        << first.output().toStdString() << first.errorOutput().toStdString();

    HeadlessProcess second; // a copy elsewhere, with its own Quor.ini, the same user
    ASSERT_TRUE(second.prepare(server.base(), TestSettings {}));
    second.shareUserFoldersWith(first);
    second.start({ QStringLiteral("metro") });
    EXPECT_EQ(second.waitForExit(ExitMs), std::optional<int>(1));
    const QString refusal
        = QStringLiteral("Папка %1 уже занята другим запущенным Quor (процесс %2). Два "
                         "экземпляра не могут работать с одной папкой.")
              .arg(first.defaultAccountDir())
              .arg(first.processId());
    EXPECT_TRUE(second.errorOutput().contains(refusal)) << second.errorOutput().toStdString();
    EXPECT_TRUE(second.lines().isEmpty()) << second.output().toStdString();
    EXPECT_TRUE(first.running());

    first.terminate();
    EXPECT_EQ(first.waitForExit(ExitMs), std::optional<int>(0)) << first.output().toStdString();
    // What the program made itself (the profile, the logs) was owner-only from the start.
    EXPECT_TRUE(first.lines().filter(QStringLiteral("Права доступа")).isEmpty())
        << first.output().toStdString();
}

// The window takes the same lock on the default folder.
TEST(AccountE2e, TheWindowWithoutDirRefusesTheDefaultFolderInUse)
{
    QTemporaryDir user;
    const QString folder = user.filePath(QStringLiteral("data/quor"));
    ASSERT_TRUE(QDir().mkpath(folder));
    AccountLock held(folder + QStringLiteral("/quor.lock"));
    QString message;
    ASSERT_TRUE(held.tryLock(&message));

    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), user.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), user.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), user.filePath(QStringLiteral("config")));
    window.setProcessEnvironment(environment);
    window.start(QStringLiteral(QUOR_WINDOW_BINARY), QStringList {});
    ASSERT_TRUE(window.waitForFinished(ExitMs));
    EXPECT_EQ(window.exitCode(), 1);
    const QString error = QString::fromUtf8(window.readAllStandardError());
    EXPECT_TRUE(
        error.contains(QStringLiteral("Папка %1 уже занята другим запущенным Quor (процесс %2)")
                           .arg(folder)
                           .arg(QCoreApplication::applicationPid())))
        << error.toStdString();
    EXPECT_FALSE(QDir(folder + QStringLiteral("/browser")).exists());
}

// A folder an older version left readable to every local user: at start it becomes the
// owner's only, with one history line; the running program dumps no core.
TEST(AccountE2e, AStartMakesAnOldAccountFolderTheOwnersOnly)
{
    PracticeProcess server;
    ASSERT_TRUE(server.start());
    QTemporaryDir accounts;
    const QString account = accounts.filePath(QStringLiteral("one"));
    HeadlessProcess runner;
    ASSERT_TRUE(runner.prepareAccount(server.base(), TestSettings {}, account));
    const QString oldLog = account + QStringLiteral("/logs/")
        + QDate::currentDate().addDays(-3).toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral(".log");
    ASSERT_TRUE(QDir().mkpath(account + QStringLiteral("/logs")));
    {
        QFile file(oldLog);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("10:00:00  #  Старт бота\n");
    }
    const auto chmod = [](const QString &path, mode_t mode) {
        return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    };
    const auto modeOf = [](const QString &path) {
        struct stat status { };
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777
                                                                         : mode_t(07777);
    };
    const QString ini = account + QStringLiteral("/Quor.ini");
    const QString key = account + QStringLiteral("/keys/secret.key");
    ASSERT_TRUE(chmod(account, 0755) && chmod(ini, 0644) && chmod(oldLog, 0644)
        && chmod(account + QStringLiteral("/logs"), 0755)
        && chmod(account + QStringLiteral("/keys"), 0755) && chmod(key, 0644));

    runner.start({ QStringLiteral("--dir"), account });
    const QString told
        = QStringLiteral("  #  Права доступа к папке %1 ужесточены: теперь только владелец.")
              .arg(account);
    ASSERT_TRUE(runner.waitForLine(told, StartMs)) << runner.output().toStdString();
    ASSERT_TRUE(runner.waitForLine(QStringLiteral("  #  Старт бота"), StartMs))
        << runner.output().toStdString() << runner.errorOutput().toStdString();

    // The core size limit of the running program: "Max core file size  0  0  bytes".
    QFile limits(QStringLiteral("/proc/%1/limits").arg(runner.processId()));
    ASSERT_TRUE(limits.open(QIODevice::ReadOnly));
    const QString core = QString::fromLatin1(limits.readAll())
                             .split(QLatin1Char('\n'))
                             .filter(QStringLiteral("Max core file size"))
                             .value(0);
    EXPECT_EQ(core.mid(QStringLiteral("Max core file size").size())
                  .split(QLatin1Char(' '), Qt::SkipEmptyParts),
        (QStringList { QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("bytes") }))
        << core.toStdString();

    runner.terminate();
    EXPECT_EQ(runner.waitForExit(ExitMs), std::optional<int>(0)) << runner.output().toStdString();
    EXPECT_EQ(runner.lines().filter(QStringLiteral("Права доступа")).size(), 1)
        << runner.output().toStdString();
    const QString today = account + QStringLiteral("/logs/")
        + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
    const std::pair<QString, mode_t> expected[] = {
        { account, 0700 },
        { ini, 0600 },
        { account + QStringLiteral("/quor.lock"), 0600 },
        { account + QStringLiteral("/keys"), 0700 },
        { key, 0600 },
        { account + QStringLiteral("/logs"), 0700 },
        { oldLog, 0600 },
        { account + QStringLiteral("/browser"), 0700 },
    };
    for (const auto &[path, mode] : expected)
        EXPECT_EQ(modeOf(path), mode) << path.toStdString();
    if (QFile::exists(today)) { // not across midnight
        EXPECT_EQ(modeOf(today), 0600u);
    }
    EXPECT_TRUE(dailyHistory(account).contains(told));
}

// A run that ends with a message box (here the version notice) sends it to the webhook
// before the program ends: a small JSON POST with the time, the kind and the text.
TEST(AccountE2e, TheStopNoticeReachesTheWebhook)
{
    PracticeProcess server;
    QTemporaryDir scenarios;
    const QString scenario = scenarios.filePath(QStringLiteral("scenario.txt"));
    {
        QFile file(scenario);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("oldversion=1\n");
    }
    ASSERT_TRUE(server.start(scenario));
    Receiver receiver;
    QTemporaryDir accounts;
    const QString account = accounts.filePath(QStringLiteral("one"));

    HeadlessProcess runner;
    ASSERT_TRUE(runner.prepareAccount(server.base(), withWebhook(receiver.url()), account));
    runner.start({ QStringLiteral("--dir"), account });
    EXPECT_EQ(runner.waitForExit(StartMs + ExitMs), std::optional<int>(1))
        << runner.output().toStdString();

    const std::vector<QJsonObject> notices = receiver.notices();
    ASSERT_EQ(notices.size(), 1u) << runner.output().toStdString();
    EXPECT_EQ(notices[0].value(QStringLiteral("kind")).toString(), QStringLiteral("version"));
    EXPECT_TRUE(notices[0]
                    .value(QStringLiteral("text"))
                    .toString()
                    .startsWith(QStringLiteral("Для продолжения работы скачайте новую версию")));
    EXPECT_TRUE(
        QDateTime::fromString(notices[0].value(QStringLiteral("time")).toString(), Qt::ISODate)
            .isValid());
    EXPECT_EQ(receiver.contentTypes(), QStringList { QStringLiteral("application/json") });
    EXPECT_TRUE(dailyHistory(account).contains(
        QStringLiteral("  #  Сообщение: Для продолжения работы скачайте новую версию")));
}

// A receiver that cannot be reached costs one history line, without its address.
TEST(AccountE2e, AnUnreachableWebhookIsToldOnceInTheHistory)
{
    PracticeProcess server;
    QTemporaryDir scenarios;
    const QString scenario = scenarios.filePath(QStringLiteral("scenario.txt"));
    {
        QFile file(scenario);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("oldversion=1\n");
    }
    ASSERT_TRUE(server.start(scenario));
    QTemporaryDir accounts;
    const QString account = accounts.filePath(QStringLiteral("one"));

    HeadlessProcess runner;
    // Port 9 on the loopback: nothing listens (discard is not served).
    ASSERT_TRUE(runner.prepareAccount(server.base(),
        withWebhook(QStringLiteral("http://127.0.0.1:9/hook?token=s3cr3t")), account));
    runner.start({ QStringLiteral("--dir"), account });
    EXPECT_EQ(runner.waitForExit(StartMs + ExitMs), std::optional<int>(1));
    const QStringList failures
        = runner.lines().filter(QStringLiteral("Оповещение на webhook не отправлено"));
    EXPECT_EQ(failures.size(), 1) << runner.output().toStdString();
    EXPECT_FALSE(runner.output().contains(QStringLiteral("s3cr3t")));
}

} // namespace quor::e2e
