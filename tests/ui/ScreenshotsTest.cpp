// The window at 1280 px, as a user with such a screen sees it: every page of the settings
// notebook in sight at once and fully shown, the controls after their labels in columns,
// every page on the same background. With QUOR_SCREENSHOTS set it also rewrites the
// pictures under docs/screenshots/ (a tool for the documentation, not a check).
#include "Application.h"
#include "MainWindow.h"
#include "PopupWindow.h"
#include "SettingsNotebook.h"
#include "TestPages.h"
#include "WindowOperator.h"

#include <QDir>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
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

    // The tool: QUOR_SCREENSHOTS=1 build/tests/ui/quor-ui-ScreenshotsTest
    void writeScreenshots()
    {
        // An ordinary test run skips this, so the pictures in the source tree change when someone
        // asks for it.
        if (!qEnvironmentVariableIsSet("QUOR_SCREENSHOTS"))
            QSKIP("set QUOR_SCREENSHOTS to rewrite docs/screenshots/");
        Shown shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        // The folder comes from a macro that the build must define as a string literal.
        const QDir dir(QStringLiteral(QUOR_SCREENSHOT_DIR));
        QDir().mkpath(dir.path());
        // Shoots the whole window after pending events, so a tab chosen just before is already
        // drawn. A failed QVERIFY in here returns from the lambda, not from the test: the test
        // counts as failed, but the next pictures are still tried.
        auto shoot = [&](const QString &name) {
            QCoreApplication::processEvents();
            QVERIFY(shown.window.grab().save(dir.filePath(name + QStringLiteral(".png"))));
        };
        shown.window.showTab(MainWindow::PartnerTab);
        shoot(QStringLiteral("main-window"));
        Application &app = shown.testApp.app;
        // Two sample entries, so that the history picture is not empty.
        app.windowOperator().postHistory(QStringLiteral("Бот запущен"));
        app.windowOperator().postHistory(QStringLiteral("Патруль завершен"));
        shown.window.showTab(MainWindow::HistoryTab);
        shoot(QStringLiteral("history"));
        app.popup().showText(QStringLiteral("\r\rТестовое сообщение"));
        // The popup is a separate window and would be missing from a picture of the main window,
        // so it is grabbed by itself.
        QVERIFY(app.popup().grab().save(dir.filePath(QStringLiteral("popup.png"))));
        shown.window.showTab(MainWindow::SettingsTab);
        for (int i = 0; i < shown.notebook.pages()->count(); ++i) {
            shown.showPage(i);
            // The number counts from 1 and is padded to two digits, so page 0 gives "settings-01"
            // and page 16 "settings-17", and the files sort in page order.
            shoot(QStringLiteral("settings-%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        }
    }
};

} // namespace quor

QTEST_MAIN(quor::ScreenshotsTest)
#include "ScreenshotsTest.moc"
