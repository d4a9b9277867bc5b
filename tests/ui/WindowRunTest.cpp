// The whole program in its window against the practice server: the real browsers, the
// settings file's "[Server]" addresses, the Start command run from its button, the
// history, and Stop.
#include "Application.h"
#include "BotRuntime.h"
#include "HistoryView.h"
#include "MainWindow.h"
#include "PopupWindow.h"
#include "SettingsNotebook.h"
#include "StatsBox.h"
#include "TrayController.h"
#include "WindowOperator.h"
#include "platform/WallClock.h"
#include "server/PracticeServer.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace quor {

// The user's clock, running with the system's from a time set by the test.
class ShiftedWallClock : public WallClock {
public:
    QTime localTime() const override { return QTime::currentTime().addMSecs(m_shiftMs); }
    void setTo(const QTime &time) { m_shiftMs = QTime::currentTime().msecsTo(time); }

private:
    int m_shiftMs = 0;
};

class WindowRunTest : public QObject {
    Q_OBJECT
private:
    static QByteArray settingsFor(const QString &base, const QByteArray &extra = {})
    {
        return QStringLiteral("[]\r\nEmail=player@quor.test\r\nPassword=practice\r\n"
                              "DelayForLoadedUrl=0\r\nDelayForLoadedUrlTO=0\r\n")
                   .toLocal8Bit()
            + extra
            + QStringLiteral("\r\n[Server]\r\nGame=%1\r\nMaker=%1/maker\r\nPartner=%1/partner\r\n")
                  .arg(base)
                  .toLocal8Bit();
    }

    // Quor.ini for the practice server in `dir` (with `extra` lines), and the setup of an
    // Application that uses it.
    static Application::Setup setupFor(const QTemporaryDir &dir,
        const practice::PracticeServer &server, const QByteArray &extra = {})
    {
        QFile file(dir.filePath(QStringLiteral("Quor.ini")));
        if (file.open(QIODevice::WriteOnly))
            file.write(settingsFor(QString::fromStdString(server.baseUrl()), extra));
        Application::Setup setup;
        setup.settingsFile = file.fileName();
        setup.secretKeyDir = dir.filePath(QStringLiteral("key"));
        setup.browserStorage = dir.filePath(QStringLiteral("browser"));
        setup.accountDir = dir.path(); // made owner-only at start: the temporary folder
        return setup;
    }

    // Presses "Старт" and, from a timer, "Стоп" once the history shows `line` (or after a
    // minute); returns when the run has ended.
    void runUntil(MainWindow &window, const QString &line)
    {
        QTimer watch;
        watch.setInterval(100);
        QElapsedTimer elapsed;
        elapsed.start();
        connect(&watch, &QTimer::timeout, this, [&] {
            if (window.history()->toPlainText().contains(line) || elapsed.elapsed() > 60000) {
                watch.stop();
                window.commandButton(QStringLiteral("Button2"))->click();
            }
        });
        watch.start();
        window.commandButton(QStringLiteral("button1"))->click(); // the run, until Stop
        watch.stop();
    }

private slots:
    // A daily schedule shows its message and starts the bot, which Stop ends. The user's
    // clock is put, once the program has started, just before the schedule's minute, which
    // it then enters.
    void aScheduleShowsItsMessageAndStartsTheBot()
    {
        practice::PracticeServer server;
        QCOMPARE(QString::fromStdString(server.bind("127.0.0.1", 0)), QString());
        server.start();
        QTemporaryDir dir;
        const QTime now = QTime::currentTime();
        const QTime minute = QTime(now.hour(), now.minute()).addSecs(120);
        Application::Setup setup = setupFor(dir, server,
            QStringLiteral("TimerHour=%1\r\nTimerMin=%2\r\nTimerPopupMSg=1\r\nTimerStartBot=1\r\n")
                .arg(minute.hour())
                .arg(minute.minute())
                .toLocal8Bit());
        ShiftedWallClock clock;
        setup.wallClock = &clock;

        Application app(setup);
        app.start(false);
        clock.setTo(minute.addMSecs(-1500));
        MainWindow &window = app.window();
        bool stopped = false;
        QTimer watch;
        watch.setInterval(100);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!stopped
                && window.history()->toPlainText().contains(QStringLiteral("Старт бота"))) {
                stopped = true;
                window.commandButton(QStringLiteral("Button2"))->click();
            }
        });
        watch.start();
        QTRY_VERIFY_WITH_TIMEOUT(stopped, 90000);
        watch.stop();
        QCOMPARE(app.popup().text(),
            QStringLiteral("\n\nСообщение по таймеру в %1:%2")
                .arg(minute.hour())
                .arg(minute.minute()));
        QTRY_VERIFY_WITH_TIMEOUT(
            window.commandButton(QStringLiteral("button1"))->isEnabled(), 10000);
        server.stop();
    }

    // The audio file's dialog, opened during a run, does not hold the run: history lines
    // keep coming while it is open.
    void aRunGoesOnWhileTheAudioFileDialogIsOpen()
    {
        practice::PracticeServer server;
        QCOMPARE(QString::fromStdString(server.bind("127.0.0.1", 0)), QString());
        server.start();
        QTemporaryDir dir;
        // Developer mode: every pass posts what the readers read.
        const Application::Setup setup
            = setupFor(dir, server, "WhiteListNicks=446576656C6F7065724D6F64650D0A\r\n");
        Application app(setup);
        QStringList messages;
        app.windowOperator().setMessageHandler([&](const QString &text) { messages << text; });
        app.start(false);
        MainWindow &window = app.window();
        window.show();
        auto *open = qobject_cast<QPushButton *>(
            window.notebook()->control(QStringLiteral("OpenAudioFileButton")));
        QVERIFY(open);
        const auto lines = [&window] { return int(window.history()->lines().size()); };
        const auto dialog = [&window]() -> QFileDialog * {
            auto *found = window.findChild<QFileDialog *>();
            return found && found->isVisible() ? found : nullptr;
        };

        bool clicked = false;
        int linesAtOpen = -1;
        int linesWhileOpen = -1;
        QElapsedTimer sinceOpen;
        QElapsedTimer elapsed;
        elapsed.start();
        QTimer watch;
        watch.setInterval(100);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!clicked
                && window.history()->toPlainText().contains(QStringLiteral("Старт бота"))) {
                clicked = true;
                window.showTab(MainWindow::SettingsTab);
                // As the person's click: from the event loop, not from inside this check.
                QTimer::singleShot(0, open, [open] { open->click(); });
                return;
            }
            if (linesAtOpen < 0 && dialog()) {
                linesAtOpen = lines();
                sinceOpen.start();
            }
            const bool enough = linesAtOpen >= 0 && lines() >= linesAtOpen + 3;
            const bool tooLong = linesAtOpen >= 0 && sinceOpen.elapsed() > 30000;
            if (enough || tooLong || elapsed.elapsed() > 90000) {
                watch.stop();
                if (QFileDialog *shown = dialog()) {
                    linesWhileOpen = lines();
                    shown->reject();
                }
                window.commandButton(QStringLiteral("Button2"))->click();
            }
        });
        watch.start();
        window.commandButton(QStringLiteral("button1"))->click(); // the run, until Stop
        watch.stop();

        QVERIFY2(linesAtOpen >= 0, "the dialog opened during the run");
        QVERIFY2(linesWhileOpen >= linesAtOpen + 3,
            qPrintable(QStringLiteral("%1 lines when it opened, %2 while open")
                           .arg(linesAtOpen)
                           .arg(linesWhileOpen)));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        server.stop();
    }

    // The maker's page is there while its tab shows and for a start's version test, and
    // gone (its renderer with it) while another tab shows.
    void theMakersPageIsThereWhileItsTabShowsAndForTheVersionTest()
    {
        practice::PracticeServer server;
        QCOMPARE(QString::fromStdString(server.bind("127.0.0.1", 0)), QString());
        server.start();
        QTemporaryDir dir;
        Application app(setupFor(dir, server));
        app.start(false);
        MainWindow &window = app.window();
        window.show();
        OnDemandBrowser &maker = app.runtime().makerBrowser();
        QCOMPARE(window.tabs()->currentIndex(), int(MainWindow::PartnerTab));
        QTest::qWait(100);
        QVERIFY(!maker.made());

        window.showTab(MainWindow::MakerTab);
        QVERIFY(maker.made());
        QTRY_VERIFY_WITH_TIMEOUT(maker.made() && maker.isLoaded(), 20000);
        QVERIFY(maker.location().contains(QStringLiteral("/maker/?from=quor")));
        window.showTab(MainWindow::PartnerTab);
        QTRY_VERIFY(!maker.made());

        runUntil(window, QStringLiteral("Старт бота"));
        QVERIFY(window.history()->toPlainText().contains(QStringLiteral("Старт бота")));
        QTRY_VERIFY(!maker.made());
        server.stop();
    }

    void closingWhileRunningEndsAtOnceWithoutSaving()
    {
        practice::PracticeServer server;
        QCOMPARE(QString::fromStdString(server.bind("127.0.0.1", 0)), QString());
        server.start();
        QTemporaryDir dir;
        const Application::Setup setup = setupFor(dir, server);
        const QByteArray before = settingsFor(QString::fromStdString(server.baseUrl()));

        Application app(setup);
        app.start(false);
        MainWindow &window = app.window();
        window.show();
        QSignalSpy quits(&window, &MainWindow::quitRequested);
        QTimer::singleShot(1500, &window, [&] {
            window.notebook()->findChild<QCheckBox *>(QStringLiteral("QuestsEdit"))->click();
            window.close();
        });
        window.commandButton(QStringLiteral("button1"))->click(); // returns when closed
        QCOMPARE(quits.size(), 1);
        QVERIFY(!window.isVisible());
        QFile again(setup.settingsFile);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), before); // the edit was not saved
        server.stop();
    }

    void startRunsTheBotAndStopEndsIt()
    {
        practice::PracticeServer server;
        QCOMPARE(QString::fromStdString(server.bind("127.0.0.1", 0)), QString());
        server.start();
        QTemporaryDir dir;
        // Developer mode: the readers post what they read.
        const Application::Setup setup
            = setupFor(dir, server, "WhiteListNicks=446576656C6F7065724D6F64650D0A\r\n");
        Application app(setup);
        QStringList messages;
        app.windowOperator().setMessageHandler([&](const QString &text) { messages << text; });
        app.start(false);
        MainWindow &window = app.window();
        QVERIFY(window.windowTitle().startsWith(QStringLiteral("Quor 4.8 - 127.0.0.1")));
        // The bot's status is shown under the tabs and in the tray's tooltip.
        QVERIFY2(window.statusLine()->text().startsWith(QStringLiteral("Сейчас: ")),
            qPrintable(window.statusLine()->text()));
        QVERIFY(window.tray()->icon()->toolTip().endsWith(window.statusLine()->text()));

        QPushButton *start = window.commandButton(QStringLiteral("button1"));
        QPushButton *stop = window.commandButton(QStringLiteral("Button2"));
        bool sawRunning = false;
        int linesWhenStopped = 0;
        // The Start command returns only when the run ends: watch and stop it from a
        // timer, as the person would with the button.
        QTimer watch;
        watch.setInterval(100);
        QElapsedTimer elapsed;
        elapsed.start();
        connect(&watch, &QTimer::timeout, this, [&] {
            if (stop->isEnabled() && !start->isEnabled())
                sawRunning = true;
            const bool enough = window.history()->toPlainText().contains(QStringLiteral("$Руды"));
            if (sawRunning && (enough || elapsed.elapsed() > 60000)) {
                linesWhenStopped = int(window.history()->lines().size());
                watch.stop();
                stop->click();
            }
        });
        watch.start();
        start->click(); // runs the whole run inside
        watch.stop();

        QVERIFY(sawRunning);
        QVERIFY2(window.history()->toPlainText().contains(QStringLiteral("Старт бота")),
            qPrintable(window.history()->toPlainText()));
        QVERIFY2(window.history()->toPlainText().contains(QStringLiteral("$Руды")),
            qPrintable(window.history()->toPlainText()));
        QVERIFY(linesWhenStopped > 0);
        QCOMPARE(window.tabs()->currentIndex(), int(MainWindow::GameTab));
        QVERIFY(start->isEnabled());
        QVERIFY(!stop->isEnabled());
        QVERIFY(!window.history()->toPlainText().contains(QStringLiteral("practice")));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        server.stop();
    }

    // A won fight's money and ore reach the statistics box.
    void aWonFightCountsItsLootInTheStatisticsBox()
    {
        practice::GameState game;
        for (const auto &[key, value] :
            { std::pair { "opponent", "Жертва; result=win; loot=1234; ore=1" }, { "wanted", "-5" },
                { "speed", "30" }, { "rest", "600" } })
            QCOMPARE(QString::fromStdString(game.apply(key, value)), QString());
        practice::PracticeServer server(std::move(game));
        QCOMPARE(QString::fromStdString(server.bind("127.0.0.1", 0)), QString());
        server.start();
        QTemporaryDir dir;
        const Application::Setup setup = setupFor(dir, server,
            "LevelMilitia=4\r\nDelayForNextFindEnemy=0\r\nDelayForNextFindEnemyTo=0\r\n"
            "FlagIfFinishedFight=0\r\n");

        Application app(setup);
        app.start(false);
        MainWindow &window = app.window();
        StatsBox &box = *window.statsBox();
        QCOMPARE(box.valueLabel(0, 0)->text(), QStringLiteral("0"));

        runUntil(window, QStringLiteral("Атака завершена"));

        QVERIFY2(window.history()->toPlainText().contains(QStringLiteral("Нападение на: Жертва")),
            qPrintable(window.history()->toPlainText()));
        QCOMPARE(box.statistics().robbedGold, 1234);
        QCOMPARE(box.statistics().robbedOre, 1);
        QCOMPARE(box.valueLabel(0, 0)->text(), QStringLiteral("1234"));
        QCOMPARE(box.valueLabel(0, 1)->text(), QStringLiteral("1"));
        server.stop();
    }

    // The ore won at the thimble man's reaches the box's "У наперсточника:" and the total.
    void theThimbleOreIsShownInTheStatisticsBox()
    {
        practice::GameState game;
        // One nine-thimble game (2000 → 500 leaves no second), every thimble hides 2 ore;
        // health too low for the alleys and never coming back, so no fight follows.
        for (const auto &[key, value] :
            { std::pair { "money", "2000" }, { "level", "7" }, { "thimblehits", "9" },
                { "thimbleore", "2" }, { "hp", "100" }, { "hpregen", "0" }, { "speed", "30" } })
            QCOMPARE(QString::fromStdString(game.apply(key, value)), QString());
        practice::PracticeServer server(std::move(game));
        QCOMPARE(QString::fromStdString(server.bind("127.0.0.1", 0)), QString());
        server.start();
        QTemporaryDir dir;
        const Application::Setup setup = setupFor(dir, server,
            "PlayThimbles9=1\r\nMinGoldForPlayThimbles=500\r\nMinGoldFoGoToMonya=1000\r\n"
            // The thimbles alone: no metro gear bought with the money, no patrol.
            "GoToMineAfterFight=0\r\nGoToMineIfLowHPOrLevelMilitia=0\r\nGoToDozor=0\r\n");

        Application app(setup);
        app.start(false);
        MainWindow &window = app.window();
        StatsBox &box = *window.statsBox();
        QCOMPARE(box.captionLabel(1, 0)->text(), QStringLiteral("У наперсточника:"));
        QCOMPARE(box.valueLabel(1, 0)->text(), QStringLiteral("0"));

        runUntil(window, QStringLiteral("Угадано руды"));

        QVERIFY2(window.history()->toPlainText().contains(QStringLiteral("Угадано руды: 6")),
            qPrintable(window.history()->toPlainText()));
        QCOMPARE(box.statistics().thimblesOre, 6);
        QCOMPARE(box.valueLabel(1, 0)->text(), QStringLiteral("6"));
        QCOMPARE(box.valueLabel(2, 1)->text(), QStringLiteral("6"));
        server.stop();
    }
};

} // namespace quor

QTEST_MAIN(quor::WindowRunTest)
#include "WindowRunTest.moc"
