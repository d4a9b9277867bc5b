// The window at 1280 px, as a user with such a screen sees it: every page of the settings
// notebook in sight at once and fully shown, the controls after their labels in columns,
// every page on the same background. With QUOR_SCREENSHOTS set it also rewrites the
// pictures under docs/screenshots/ (a tool for the documentation, not a check).
#include "Application.h"
#include "BotRuntime.h"
#include "FirstRunBanner.h"
#include "HistoryPanel.h"
#include "HistoryView.h"
#include "MainWindow.h"
#include "OreChart.h"
#include "PopupWindow.h"
#include "SettingsNotebook.h"
#include "StatsBox.h"
#include "TestPages.h"
#include "WindowOperator.h"
#include "stats/DailyStatistics.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace quor {

class ScreenshotsTest : public QObject {
    Q_OBJECT
private:
    // A running test application with its window open on the settings tab. Each test makes its
    // own.
    struct Shown {
        // Must stay the first member: members are initialised in the order of declaration, and the
        // two references below are taken from it.
        test::TestApp testApp;
        MainWindow &window = testApp.app.window();
        SettingsNotebook &notebook = *window.notebook();

        Shown()
        {
            testApp.app.start(false);
            window.resize(1280, 760);
            window.show();
            window.showTab(MainWindow::SettingsTab);
        }
        void showPage(int i)
        {
            notebook.pages()->setCurrentIndex(i);
            // Lets the layout of the new page settle before a caller measures positions or takes a
            // picture.
            QCoreApplication::processEvents();
        }
        QWidget *control(const char *name) const
        {
            return notebook.control(QString::fromLatin1(name));
        }
        int left(const char *name) const
        {
            // The x position is taken in window coordinates, so boxes inside different group boxes
            // can be compared. A missing control gives -1, which the caller's check for x >= 0
            // refuses.
            QWidget *widget = control(name);
            return widget ? widget->mapTo(&window, QPoint(0, 0)).x() : -1;
        }
    };

private slots:
    void everyPageIsInSightAndShownWhole()
    {
        Shown shown;
        // Sizes and positions are dependable once the window is on screen, so each test waits for
        // that before measuring.
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QTabWidget *pages = shown.notebook.pages();
        QListWidget *list = shown.notebook.pageList();
        QVERIFY(list->isVisible());
        QVERIFY(!pages->tabBar()->isVisible()); // no row of tabs with scroll arrows
        QCOMPARE(list->count(), pages->count());
        for (int i = 0; i < list->count(); ++i) {
            const QRect item = list->visualItemRect(list->item(i));
            // An item wholly inside the viewport can be read without scrolling the list.
            QVERIFY2(list->viewport()->rect().contains(item), qPrintable(list->item(i)->text()));
            // The list shows the tab titles without their outer spaces: the tab "  ОК" is "ОК"
            // here.
            QCOMPARE(list->item(i)->text(), pages->tabText(i).trimmed());
        }
        for (int i = 0; i < pages->count(); ++i) {
            list->setCurrentRow(i); // choosing in the list shows the page
            QCoreApplication::processEvents();
            QCOMPARE(pages->currentIndex(), i);
            // Nothing cut at the right: no page needs a horizontal scroll bar.
            if (auto *scroll = qobject_cast<QScrollArea *>(pages->widget(i))) {
                // A maximum of 0 means the scroll bar has nowhere to go, so the content is no
                // wider than the view.
                QVERIFY2(
                    scroll->horizontalScrollBar()->maximum() == 0, qPrintable(pages->tabText(i)));
            } else {
                // A page without a scroll area cannot scroll, so the least width it needs must fit
                // into the width it got.
                QVERIFY2(pages->widget(i)->minimumSizeHint().width() <= pages->widget(i)->width(),
                    qPrintable(pages->tabText(i)));
            }
        }
    }

    void controlsAfterTheirLabelsLineUp()
    {
        Shown shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        // Page indexes count from 0, so 16 is "Задержки", the last of the seventeen. Page 0 comes
        // twice because it has two separate columns, which need not line up with each other.
        const struct {
            int page;
            std::vector<const char *> column;
        } cases[] = {
            { 1,
                { "DrinkHPBottle1IfPercentEdit", "DrinkHPBottle2IfPercentEdit",
                    "MinPercentForFightEdit" } },
            { 2, { "PercentForage1Edit", "PercentForage2Edit" } },
            { 0, { "StopBombCarValueEdit", "BombCarSelectEdit" } },
            { 0, { "GameEdit", "MakerEdit", "PartnerEdit" } },
            { 16,
                { "DelayForLoadedUrlEdit", "DelayForReconnectEdit", "DelayForEndWorkEdit",
                    "DelayForAfterSearchCrystalsEDit" } },
        };
        for (const auto &c : cases) {
            shown.showPage(c.page);
            // The first control sets the x that the rest of its column must match exactly.
            const int x = shown.left(c.column.front());
            QVERIFY(x >= 0);
            for (const char *name : c.column)
                QVERIFY2(shown.left(name) == x, name);
        }
    }

    void everyPageHasTheSameBackground()
    {
        Shown shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QTabWidget *pages = shown.notebook.pages();
        // Empty until the first page has been read. That page's colour becomes the measure for the
        // others, so no particular colour is fixed here and a theme may choose its own.
        std::optional<QRgb> background;
        for (int i = 0; i < pages->count(); ++i) {
            shown.showPage(i);
            // Near the bottom right corner (clear of a scroll bar) every page is empty.
            QWidget *page = pages->currentWidget();
            const QImage image = page->grab().toImage();
            // An image of 900 by 600, for example, is read at (870, 570).
            const QRgb pixel = image.pixel(image.width() - 30, image.height() - 30);
            if (!background)
                background = pixel;
            QVERIFY2(pixel == *background, qPrintable(pages->tabText(i)));
        }
    }

    // The tool: scripts/screenshots (QUOR_SCREENSHOTS=1 build/tests/ui/quor-ui-ScreenshotsTest
    // writeScreenshots). The window as a player sees it, for README.ru.md.
    void writeScreenshots()
    {
        if (!qEnvironmentVariableIsSet("QUOR_SCREENSHOTS"))
            QSKIP("set QUOR_SCREENSHOTS to rewrite docs/screenshots/");
        const QDir dir(QStringLiteral(QUOR_SCREENSHOT_DIR));
        QDir().mkpath(dir.path());
        shootTheFirstRunAndTheSettings(dir);
        shootThePracticeGame(dir);
        shootTheStatistics(dir);
    }

private:
    static bool save(const QDir &dir, QWidget &widget, const QString &name)
    {
        QCoreApplication::processEvents();
        return widget.grab().save(dir.filePath(name + QStringLiteral(".png")));
    }

    // The status line as far as its text goes.
    static bool saveLine(const QDir &dir, QLabel &line, const QString &name)
    {
        QCoreApplication::processEvents();
        const int width = line.fontMetrics().horizontalAdvance(line.text()) + 12;
        return line.grab(QRect(0, 0, std::min(width, line.width()), line.height()))
            .save(dir.filePath(name + QStringLiteral(".png")));
    }

    // The window as it opens the first time (the banner, "Настройки" › "Общие"), the
    // empty history, the popup, then every page of the notebook (the banner out of the
    // way, as once the addresses are saved).
    void shootTheFirstRunAndTheSettings(const QDir &dir)
    {
        Shown shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        Application &app = shown.testApp.app;
        QVERIFY(app.banner().isVisible());
        QVERIFY(save(dir, shown.window, QStringLiteral("first-run")));
        shown.window.showTab(MainWindow::PartnerTab);
        QVERIFY(save(dir, shown.window, QStringLiteral("main-window")));
        app.popup().showText(QStringLiteral("\r\rАтака завершена"));
        QVERIFY(save(dir, app.popup(), QStringLiteral("popup")));
        app.popup().hide();
        app.banner().hide();
        shown.window.showTab(MainWindow::SettingsTab);
        for (int i = 0; i < shown.notebook.pages()->count(); ++i) {
            shown.showPage(i);
            QVERIFY(save(dir, shown.window,
                QStringLiteral("settings-%1").arg(i + 1, 2, 10, QLatin1Char('0'))));
        }
    }

    // «Учебная игра» played for real: the practice server that ships with the program, the
    // window's own browsers and bot, until the first fight and a wait after it. Then the
    // history (whole, filtered, with a stop, a captcha and errors marked) and the status
    // line while it counts down and while a wait has only its ceiling.
    void shootThePracticeGame(const QDir &dir)
    {
        qputenv("QUOR_GAME_SPEED", "10");
        QTemporaryDir account;
        Application::Setup setup;
        setup.settingsFile = account.filePath(QStringLiteral("Quor.ini"));
        setup.secretKeyDir = account.filePath(QStringLiteral("key"));
        setup.browserStorage = account.filePath(QStringLiteral("browser"));
        setup.accountDir = account.path();
        setup.practiceProgram = QStringLiteral(QUOR_PRACTICE_BINARY);
        Application app(setup);
        app.start(false);
        MainWindow &window = app.window();
        window.resize(1280, 760);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The start runs in the bot's own nested loops until the run ends: everything
        // during the run is done from this timer.
        QLabel *status = window.statusLine();
        const auto history = [&window] { return window.history()->toPlainText(); };
        bool fought = false;
        bool countdownShot = false;
        bool ceilingShot = false;
        bool done = false;
        QElapsedTimer elapsed;
        QTimer watch;
        watch.setInterval(200);
        connect(&watch, &QTimer::timeout, this, [&] {
            const QString line = status->text();
            if (!countdownShot && line.contains(QStringLiteral("(ещё ")))
                countdownShot = saveLine(dir, *status, QStringLiteral("status-countdown"));
            if (!ceilingShot && line.contains(QStringLiteral("не дольше чем до")))
                ceilingShot = saveLine(dir, *status, QStringLiteral("status-ceiling"));
            if (!fought && history().contains(QStringLiteral("Атака завершена"))) {
                fought = true;
                save(dir, window, QStringLiteral("practice-game"));
            }
            // After the fight, a wait with its countdown in the status line.
            if ((fought && countdownShot && ceilingShot && line.contains(QStringLiteral("(ещё ")))
                || elapsed.elapsed() > 200000) {
                watch.stop();
                window.showTab(MainWindow::HistoryTab);
                done = fought && save(dir, window, QStringLiteral("practice-history"));
                window.commandButton(QStringLiteral("Button2"))->click(); // «Стоп»
            }
        });
        elapsed.start();
        watch.start();
        app.banner().practiceButton()->click();
        QVERIFY(app.practiceRuns());
        QTRY_VERIFY_WITH_TIMEOUT(!watch.isActive(), 220000);
        QVERIFY2(done, qPrintable(history().left(3000)));
        QTRY_VERIFY_WITH_TIMEOUT(!app.runtime().bot().cycle().isRunning(), 30000);

        // What a long run also brings, in the bot's own words (the window's operator marks
        // them as it marks the bot's).
        WindowOperator &op = app.windowOperator();
        op.postHistory(QStringLiteral("Не удалось открыть страницу"));
        op.postHistory(QStringLiteral("Рестарт бота через 10-120 секунд."));
        op.postHistory(QStringLiteral("Вылезла капча."));
        op.postHistory(QStringLiteral("Сообщение: Для продолжения работы закройте чат"));
        window.showTab(MainWindow::HistoryTab);
        QVERIFY(save(dir, window, QStringLiteral("history")));

        auto *panel = qobject_cast<HistoryPanel *>(window.tabs()->widget(MainWindow::HistoryTab));
        QVERIFY(panel);
        panel->filterBox()->setText(QStringLiteral("бот"));
        QTRY_COMPARE(window.history()->filter(), QStringLiteral("бот")); // 200 ms after typing
        QVERIFY(save(dir, window, QStringLiteral("history-filter")));
    }

    // The statistics box's dialog: ore per hour since the start and the totals of the
    // last days, as statistics.json keeps them across restarts.
    void shootTheStatistics(const QDir &dir)
    {
        test::TestApp testApp;
        const QDate today = QDate::currentDate();
        QString days;
        const int won[] = { 14, 11, 9, 16, 12, 8 };
        for (int i = 6; i >= 1; --i) {
            const int w = won[i - 1];
            days += QStringLiteral("%1{\"date\": \"%2\", \"fightsWon\": %3, \"fightsLost\": %4, "
                                   "\"coinsWon\": %5, \"coinsLost\": %6, \"oreFights\": %7, "
                                   "\"oreThimbles\": %8, \"oreMetro\": %9, \"patrols\": %10, "
                                   "\"shifts\": %11, \"digs\": %12}")
                        .arg(days.isEmpty() ? QString() : QStringLiteral(", "))
                        .arg(today.addDays(-i).toString(Qt::ISODate))
                        .arg(w)
                        .arg(i % 3)
                        .arg(w * 1730 + i * 95)
                        .arg((i % 3) * 150)
                        .arg(i % 4)
                        .arg(i == 2 ? 5 : 0)
                        .arg(18 + 3 * i)
                        .arg(2 + i % 2)
                        .arg(i == 4 ? 0 : 1)
                        .arg(6 + i);
        }
        QFile file(testApp.dir.filePath(DailyStatistics::FileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("{\"format\": \"quor-daily-statistics\", \"version\": 1, "
                                  "\"days\": [%1]}")
                       .arg(days)
                       .toUtf8());
        file.close();
        testApp.app.start(false);
        MainWindow &window = testApp.app.window();
        window.resize(1280, 760);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        StatsBox &box = *window.statsBox();
        Statistics &stats = box.statistics();
        // Five hours of play: fights, the thimbles, the metro.
        const int metro[] = { 3, 6, 0, 4, 5 };
        for (int hour = 0; hour < 5; ++hour) {
            stats.robbedGold += 1700 + 120 * hour;
            stats.countDay(DayCount::FightsWon, 2);
            stats.countDay(DayCount::CoinsWon, 1700 + 120 * hour);
            stats.metroOre += metro[hour];
            stats.countDay(DayCount::OreMetro, metro[hour]);
            stats.countDay(DayCount::Digs, 2);
            if (hour == 2) {
                stats.thimblesOre += 4;
                stats.countDay(DayCount::OreThimbles, 4);
                stats.robbedOre += 1;
                stats.countDay(DayCount::OreFights, 1);
            }
            stats.countDay(DayCount::Patrols);
            box.hourlyTick();
        }
        stats.metroOre += 2;
        stats.countDay(DayCount::OreMetro, 2);
        stats.countDay(DayCount::FightsLost);
        stats.countDay(DayCount::CoinsLost, 150);
        box.refreshStats();
        window.showTab(MainWindow::HistoryTab);
        QVERIFY(save(dir, *window.findChild<QWidget *>(QStringLiteral("StatsBox")),
            QStringLiteral("statistics-box")));
        box.showChart();
        QVERIFY(box.chart());
        QVERIFY(QTest::qWaitForWindowExposed(box.chart()));
        QVERIFY(save(dir, *box.chart(), QStringLiteral("statistics")));
    }
};

} // namespace quor

QTEST_MAIN(quor::ScreenshotsTest)
#include "ScreenshotsTest.moc"
