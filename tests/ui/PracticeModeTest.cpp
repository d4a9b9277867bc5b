// The first run and the practice game in the window: a first run opens where the
// addresses are filled in, with a banner that says what to fill; «Учебная игра» starts the
// practice game that ships with the program and plays it at once, writing nothing into
// Quor.ini.
#include "Application.h"
#include "BotRuntime.h"
#include "FirstRunBanner.h"
#include "HistoryView.h"
#include "MainWindow.h"
#include "PracticeGame.h"
#include "SettingsNotebook.h"
#include "TestPages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace quor {

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool processEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

} // namespace

class PracticeModeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The practice game ten times faster (the rest after a fight 6 s), read once.
        qputenv("QUOR_GAME_SPEED", "10");
    }

    // Where the program opens, by what Quor.ini holds: without addresses on "Настройки" ›
    // "Общие" with the group "Сервер" and the banner, no page opened; with them on the
    // partner's page, the pages opened, no banner.
    void theFirstRunOpensTheServerGroupWithItsBanner()
    {
        const struct {
            const char *name;
            QByteArray ini; // empty: no file
            bool firstRun;
        } cases[] = {
            { "no file", {}, true },
            { "placeholders",
                "[Server]\r\nGame=http://game.invalid\r\nMaker=http://maker.invalid\r\n"
                "Partner=http://partner.invalid\r\n",
                true },
            { "one address missing", "[Server]\r\nGame=http://g.test\r\nMaker=http://m.test\r\n",
                true },
            { "all three",
                "[Server]\r\nGame=http://g.test\r\nMaker=http://m.test\r\nPartner=http://"
                "p.test\r\n",
                false },
        };
        for (const auto &c : cases) {
            test::TestApp t;
            if (!c.ini.isEmpty())
                writeFile(t.iniPath, c.ini);
            Application &app = t.app;
            app.start(false);
            MainWindow &window = app.window();
            const auto url = [&window](MainWindow::Tab tab) {
                return static_cast<BlankPageView *>(window.page(tab))->url();
            };
            FirstRunBanner &banner = app.banner();
            QCOMPARE(banner.isVisibleTo(&window), c.firstRun);
            if (c.firstRun) {
                QCOMPARE(window.tabs()->currentIndex(), int(MainWindow::SettingsTab));
                QTabWidget *pages = window.notebook()->pages();
                QCOMPARE(pages->tabText(pages->currentIndex()), QStringLiteral("Общие"));
                auto *group
                    = window.notebook()->findChild<QGroupBox *>(QStringLiteral("ServerGroup"));
                QVERIFY2(group && pages->currentWidget()->isAncestorOf(group), c.name);
                const QString text = banner.text()->text();
                for (const char *word : { "«Общие» › «Сервер»", "«Автологин»", "e-mail и пароль",
                         "«Сохранить изменения»", "«Учебная игра»" })
                    QVERIFY2(text.contains(QString::fromUtf8(word)), word);
                QVERIFY(banner.practiceButton()->isVisibleTo(&window));
                // No placeholder is loaded in any tab.
                for (MainWindow::Tab tab : { MainWindow::MakerTab, MainWindow::GameTab,
                         MainWindow::PartnerTab, MainWindow::ForumTab })
                    QVERIFY2(!url(tab).toString().contains(QStringLiteral(".invalid")), c.name);
                QCOMPARE(url(MainWindow::PartnerTab), QUrl());
            } else {
                QCOMPARE(window.tabs()->currentIndex(), int(MainWindow::PartnerTab));
                QCOMPARE(url(MainWindow::PartnerTab), QUrl(QStringLiteral("http://p.test")));
            }
        }
    }

    // Once the three addresses are saved the banner goes and the tabs load them.
    void savedAddressesEndTheBannerAndLoadTheTabs()
    {
        test::TestApp t;
        Application &app = t.app;
        app.start(false);
        MainWindow &window = app.window();
        QVERIFY(app.banner().isVisibleTo(&window));
        const struct {
            const char *control;
            const char *address;
        } addresses[] = { { "GameEdit", "http://g.test" }, { "MakerEdit", "http://m.test" },
            { "PartnerEdit", "http://p.test" } };
        for (const auto &a : addresses)
            qobject_cast<QLineEdit *>(window.notebook()->control(QString::fromLatin1(a.control)))
                ->setText(QString::fromLatin1(a.address));
        app.saveSettings();
        QVERIFY(!app.banner().isVisibleTo(&window));
        const auto url = [&window](MainWindow::Tab tab) {
            return static_cast<BlankPageView *>(window.page(tab))->url();
        };
        QCOMPARE(url(MainWindow::GameTab), QUrl(QStringLiteral("http://g.test")));
        QCOMPARE(url(MainWindow::PartnerTab), QUrl(QStringLiteral("http://p.test")));
        QCOMPARE(
            url(MainWindow::MakerTab), QUrl(QStringLiteral("http://m.test/?from=quor&ver=4.8")));
    }

    // The program's practice server is found by its fixed place from the program's
    // folder: the build tree's and the package's.
    void thePracticeServerIsFoundBesideTheProgram()
    {
        QTemporaryDir root;
        const struct {
            const char *programDir;
            const char *server; // made executable; empty: none
            const char *found; // empty: none found
        } cases[] = {
            { "build/app", "build/practice/quor-practice", "build/practice/quor-practice" },
            { "build/headless", "build/practice/quor-practice", "build/practice/quor-practice" },
            { "usr/bin", "usr/libexec/quor/quor-practice", "usr/libexec/quor/quor-practice" },
            { "opt/bin", "opt/bin/quor-practice", "" }, // beside it is no place of the rule
            { "elsewhere/bin", "", "" },
        };
        for (const auto &c : cases) {
            QDir(root.path()).mkpath(QString::fromLatin1(c.programDir));
            if (*c.server) {
                const QString server = root.filePath(QString::fromLatin1(c.server));
                QDir().mkpath(QFileInfo(server).path());
                writeFile(server, "#!/bin/sh\n");
                QFile(server).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            }
            const QString found
                = PracticeGame::installedProgram(root.filePath(QString::fromLatin1(c.programDir)));
            QCOMPARE(found,
                *c.found
                    ? QFileInfo(root.filePath(QString::fromLatin1(c.found))).canonicalFilePath()
                    : QString());
        }
    }

    // «Учебная игра» on a first run: the practice server starts, «Старт» is pressed, and
    // a fight is fought within a minute. Nothing of it is in the settings or Quor.ini;
    // a save writes what the controls hold (still the placeholders, no account); the
    // server ends with the program.
    void thePracticeGamePlaysAFightAndWritesNoSettings()
    {
        QTemporaryDir dir;
        Application::Setup setup;
        setup.settingsFile = dir.filePath(QStringLiteral("Quor.ini"));
        setup.secretKeyDir = dir.filePath(QStringLiteral("key"));
        setup.browserStorage = dir.filePath(QStringLiteral("browser"));
        setup.accountDir = dir.path();
        setup.practiceProgram = QStringLiteral(QUOR_PRACTICE_BINARY);
        qint64 serverPid = 0;
        {
            Application app(setup);
            app.start(false);
            MainWindow &window = app.window();
            bool fought = false;
            QElapsedTimer elapsed;
            QTimer watch;
            watch.setInterval(100);
            connect(&watch, &QTimer::timeout, this, [&] {
                const QString history = window.history()->toPlainText();
                if (!fought
                    && (history.contains(QStringLiteral("Нападение на:"))
                        || elapsed.elapsed() > 90000)) {
                    fought = history.contains(QStringLiteral("Нападение на:"));
                    watch.stop();
                    window.commandButton(QStringLiteral("Button2"))->click();
                }
            });
            elapsed.start();
            watch.start();
            app.banner().practiceButton()->click();
            QVERIFY(app.practiceRuns());
            serverPid = app.practiceGame()->processId();
            QCOMPARE(window.tabs()->currentIndex(), int(MainWindow::GameTab));
            QVERIFY(app.banner().text()->text().startsWith(QStringLiteral("Учебная игра: ")));
            QTRY_VERIFY_WITH_TIMEOUT(!watch.isActive(), 100000);
            QVERIFY2(fought, qPrintable(window.history()->toPlainText().left(3000)));
            QTRY_VERIFY_WITH_TIMEOUT(!app.runtime().bot().cycle().isRunning(), 30000);
            QVERIFY(elapsed.elapsed() < 60000);

            QVERIFY(!QFile::exists(setup.settingsFile));
            // The settings show the user's own values, not the practice game's.
            const auto text = [&window](const char *control) {
                return qobject_cast<QLineEdit *>(
                    window.notebook()->control(QString::fromLatin1(control)))
                    ->text();
            };
            QCOMPARE(text("EmailEdit"), QString());
            QCOMPARE(text("PasswordEdit"), QString());
            QCOMPARE(text("GameEdit"), QStringLiteral("http://game.invalid"));
            QVERIFY(app.settings().server().game.startsWith(QStringLiteral("http://127.0.0.1:")));
            // A save writes the controls, not the practice game; the run stays on it.
            app.saveSettings();
            const QByteArray saved = readFile(setup.settingsFile);
            QVERIFY(saved.contains("Game=http://game.invalid"));
            for (const char *secret : { "127.0.0.1", "player@quor.test", "Email=\r\n" })
                QCOMPARE(saved.contains(secret), QByteArray(secret) == "Email=\r\n");
            QVERIFY(app.settings().server().game.startsWith(QStringLiteral("http://127.0.0.1:")));
            QCOMPARE(app.settings().settings().Email, PracticeGame::demoEmail());
            QVERIFY(!processEnded(serverPid));
        }
        QVERIFY(processEnded(serverPid));
    }
};

} // namespace quor

QTEST_MAIN(quor::PracticeModeTest)
#include "PracticeModeTest.moc"
