/*
 * Exercises the message popup in three ways: as a bare window, as the pure placement function
 * placePopup, and inside the running application against the real main window. The tests mostly
 * drive the slide by calling riseTick and the end of the stay by calling stayTick, so they need
 * neither waiting nor an event loop; one test lets the real timers run instead. Expected positions
 * come from the primary screen's work area, except in the placement table, which uses made-up
 * screens. The order under test is showText, then rising, then staying, then hidden.
 */
#include "MainWindow.h"
#include "PopupPlacement.h"
#include "PopupWindow.h"
#include "SettingsNotebook.h"
#include "TestPages.h"
#include "WindowOperator.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <algorithm>

namespace quor {

// The class holds no fields: a slot builds the popup or application it needs and drops it on
// return, so slots can be run singly or in another order.
class PopupTest : public QObject {
    Q_OBJECT
private:
    // The work area leaves out taskbars. QRect::right() and bottom() give the last pixel inside,
    // so the tests add 1 to get the edge itself: for an area 1040 high from 0, bottom() is 1039
    // and the edge is 1040.
    static QRect workArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Runs the rise to its end by ticks; returns the number of moving ticks.
    static int rise(PopupWindow &popup)
    {
        int moves = 0;
        // Only ticks that change y are counted, so a tick that merely ends the rise does not spoil
        // the expected 34.
        while (popup.isRising()) {
            const int before = popup.y();
            popup.riseTick();
            if (popup.y() != before)
                ++moves;
            // A popup that kept moving for ever would leave here with 1001 moves and fail the
            // caller's check instead of hanging the run.
            if (moves > 1000)
                break;
        }
        return moves;
    }

private slots:
    void windowIsAToolThatTakesNoFocusAndStaysOnTop()
    {
        PopupWindow popup;
        const Qt::WindowFlags flags = popup.windowFlags();
        QVERIFY(flags.testFlag(Qt::Tool));
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
        QCOMPARE(popup.parentWidget(), nullptr);
        QCOMPARE(popup.size(), QSize(200, 100));
    }

    void risesOneHundredAndTwoPixelsInThirtyFourStepsThenStays()
    {
        PopupWindow popup;
        popup.setStaySeconds(10);
        // The leading carriage returns must come back as line feeds, one for one, as the next
        // comparison of text() shows.
        popup.showText(QStringLiteral("\r\rТестовое сообщение"));
        QVERIFY(popup.isVisible());
        QCOMPARE(popup.text(), QStringLiteral("\n\nТестовое сообщение"));
        const QRect area = workArea();
        // The start is just below the work area, with the right side 2 px short of its edge: on a
        // 1920 × 1040 area x is 1920 - 200 - 2 = 1718 and y is 1040.
        QCOMPARE(popup.pos(), QPoint(area.right() + 1 - 200 - 2, area.bottom() + 1));
        QVERIFY(popup.isRising());

        // 34 moves over 102 px make 3 px a tick; 102 is the height of 100 plus the 2 px gap left
        // under the popup.
        QCOMPARE(rise(popup), 34);
        QCOMPARE(popup.y(), area.bottom() + 1 - 102);
        QCOMPARE(popup.y() + popup.height(), area.bottom() + 1 - 2);
        QVERIFY(!popup.isRising());
        QVERIFY(popup.isStaying());
        // The stay is set in seconds but its interval is in milliseconds.
        QCOMPARE(popup.stayInterval(), 10000);
        QVERIFY(popup.isVisible());

        // Stands in for the ten seconds running out: it must both hide the popup and end the stay.
        popup.stayTick();
        QVERIFY(!popup.isVisible());
        QVERIFY(!popup.isStaying());
    }

    void riseRunsOnItsTimer()
    {
        PopupWindow popup;
        popup.setStaySeconds(1);
        popup.showText(QStringLiteral("x"));
        // QTRY_VERIFY spins the event loop, which is what lets the popup's own timers fire here.
        // The limits are upper bounds; the loop goes on as soon as the condition holds.
        QTRY_VERIFY_WITH_TIMEOUT(popup.isStaying(), 5000);
        QCOMPARE(popup.y(), workArea().bottom() + 1 - 102);
        QTRY_VERIFY_WITH_TIMEOUT(!popup.isVisible(), 3000);
    }

    void aNewMessageWhileRisingStartsAgainFromTheBottom()
    {
        PopupWindow popup;
        popup.showText(QStringLiteral("first"));
        // Ten of the 34 steps leave the popup partway up, so the full count of 34 afterwards
        // proves that the second message resets the position and does not carry on from there.
        for (int i = 0; i < 10; ++i)
            popup.riseTick();
        popup.showText(QStringLiteral("second"));
        QCOMPARE(popup.text(), QStringLiteral("second"));
        QCOMPARE(popup.y(), workArea().bottom() + 1);
        QCOMPARE(rise(popup), 34);
    }

    void aClickHidesAndTheTimersGoOn()
    {
        PopupWindow popup;
        popup.showText(QStringLiteral("x"));
        popup.riseTick();
        QTest::mouseClick(&popup, Qt::LeftButton);
        QVERIFY(!popup.isVisible());
        // Hiding does not cancel the slide: the hidden popup still rises, enters its stay and
        // takes the final stayTick without showing itself again.
        QVERIFY(popup.isRising());
        rise(popup);
        QVERIFY(popup.isStaying());
        popup.stayTick();
        QVERIFY(!popup.isVisible());
    }

    void aStayOfZeroKeepsThePopupUntilClicked()
    {
        PopupWindow popup;
        popup.setStaySeconds(0);
        popup.showText(QStringLiteral("x"));
        rise(popup);
        // With a stay of 0 the end of the rise starts no countdown, so nothing but a click or
        // other code hides the popup.
        QVERIFY(!popup.isStaying());
        QVERIFY(popup.isVisible());
    }

    void opacityFollowsTheMouse()
    {
        PopupWindow popup;
        popup.setStartAlpha(190);
        popup.setHoverAlpha(255);
        // Alpha runs from 0 to 255 and window opacity from 0 to 1, so 190 gives about 0.745. The
        // value applies at once, before the popup is first shown.
        QCOMPARE(popup.windowOpacity(), 190 / 255.0);
        popup.showText(QStringLiteral("x"));
        // The enter and leave events are sent straight to the popup, so the result does not depend
        // on where the real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&popup, &enter);
        QCOMPARE(popup.windowOpacity(), 1.0);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&popup, &leave);
        QCOMPARE(popup.windowOpacity(), 190 / 255.0);
    }

    // The popup and its slide never cover a button of the main window; where a corner of
    // a screen is off the window, it stays off the window altogether.
    void thePlaceKeepsClearOfTheWindow()
    {
        const QSize size(200, 100);
        const QRect wide(0, 0, 1920, 1040); // 1920 × 1080 less a bottom taskbar
        const QRect second(1920, 0, 1280, 1024);
        // A maximised window's buttons: the strip's on the top left, "Проверить наличие
        // обновлений" bottom left and «Сохранить изменения» bottom right of the notebook.
        const auto buttonsOf = [](const QRect &client) {
            // Offsets count from the client's corners. In a 1920 × 1040 client the last button
            // spans x 1779 to 1912 and y 999 to 1020, right where a popup at (1718, 938) would
            // lie; that is why the maximised case expects the top right corner.
            return QList<QRect> { QRect(client.topLeft() + QPoint(120, 5), QSize(520, 24)),
                QRect(client.bottomLeft() + QPoint(10, -40), QSize(190, 22)),
                QRect(client.bottomRight() + QPoint(-140, -40), QSize(134, 22)) };
        };
        const auto maximised = [&](const QRect &area, int titleBar) {
            // The frame fills the whole area while the client starts below the title bar: with a
            // bar of 30 the popup is expected at y 30 + 2 = 32.
            const QRect client = area.adjusted(0, titleBar, 0, 0);
            return AvoidedWindow { area, client, buttonsOf(client) };
        };
        const auto normal = [&](const QRect &frame) {
            const QRect client = frame.adjusted(4, 28, -4, -4);
            return AvoidedWindow { frame, client, buttonsOf(client) };
        };
        const struct {
            const char *what;
            QList<QRect> areas;
            AvoidedWindow window;
            // True demands that the whole slide misses the window's frame; false demands that the
            // popup ends inside the client area.
            bool offTheWindow;
            PopupPath expected; // null start: any place that keeps clear
        } cases[] = {
            { "no window: the bottom right corner, rising", { wide }, {}, true,
                { QPoint(1718, 1040), QPoint(1718, 938) } },
            { "maximised: over the window, top right, in place", { wide }, maximised(wide, 0),
                false, { QPoint(1718, 2), QPoint(1718, 2) } },
            { "maximised under a title bar", { wide }, maximised(wide, 30), false,
                { QPoint(1718, 32), QPoint(1718, 32) } },
            { "on the left half", { wide }, normal(QRect(0, 0, 960, 1040)), true,
                { QPoint(1718, 1040), QPoint(1718, 938) } },
            { "on the right half: the bottom left corner", { wide },
                normal(QRect(960, 0, 960, 1040)), true, { QPoint(2, 1040), QPoint(2, 938) } },
            { "a window over the bottom: the top right corner, coming down", { wide },
                normal(QRect(0, 200, 1920, 840)), true, { QPoint(1718, -100), QPoint(1718, 2) } },
            { "maximised on the first of two screens: the second one", { wide, second },
                maximised(wide, 0), true, { QPoint(1920 + 1078, 1024), QPoint(1920 + 1078, 922) } },
            { "a small screen, a window with buttons in every corner", { QRect(0, 0, 640, 480) },
                AvoidedWindow { QRect(0, 0, 640, 480), QRect(0, 0, 640, 480),
                    { QRect(0, 0, 210, 110), QRect(430, 0, 210, 110), QRect(0, 370, 210, 110),
                        QRect(430, 370, 210, 110) } },
                false, {} },
        };
        for (const auto &c : cases) {
            const PopupPath path = placePopup(size, 102, c.areas, c.window);
            // The slide is a straight line, so the rectangle around its start and end covers every
            // position between: from y 1040 to 938 it spans y 938 to 1139.
            const QRect swept = QRect(path.start, size).united(QRect(path.end, size));
            for (const QRect &button : c.window.buttons)
                QVERIFY2(!swept.intersects(button), c.what);
            // The case without a window passes this check by itself, because a null QRect
            // intersects nothing.
            if (c.offTheWindow)
                QVERIFY2(!swept.intersects(c.window.frame), c.what);
            else
                QVERIFY2(c.window.client.contains(QRect(path.end, size)), c.what);
            // QPoint(0, 0) counts as null, so a case cannot ask for a start at exactly that point.
            if (!c.expected.start.isNull()) {
                QCOMPARE(path.start, c.expected.start);
                QCOMPARE(path.end, c.expected.end);
            }
        }
    }

    // The real window on the screen in a few placements, on the settings page with
    // «Сохранить изменения» enabled: at no tick of its slide does the popup lie over one
    // of the window's enabled buttons, and where there is room it stays off the window.
    void thePopupNeverCoversAButtonOfTheWindow()
    {
        test::TestApp testApp;
        Application &app = testApp.app;
        app.start(false);
        MainWindow &window = app.window();
        window.showTab(MainWindow::SettingsTab);
        // Changing an address is what enables the save button; disabled buttons are skipped below,
        // so without this edit it would go unchecked.
        qobject_cast<QLineEdit *>(window.notebook()->control(QStringLiteral("MakerEdit")))
            ->setText(QStringLiteral("http://maker.test"));
        QVERIFY(window.notebook()->saveButton()->isEnabled());
        PopupWindow &popup = app.popup();
        const QRect area = workArea();
        // The window is never narrower than its controls, maybe wider than the screen: a
        // free part of the screen comes from moving it partly off the screen.
        const int width = std::max(window.minimumSizeHint().width(), area.width() - 220);
        const struct {
            const char *what;
            bool maximised;
            QRect geometry;
            bool room;
        } placements[] = {
            { "maximised", true, {}, false },
            { "a free strip on the right", false,
                QRect(area.x() + area.width() - 220 - width, area.y(), width, area.height()),
                true },
            { "a free strip on the left", false,
                QRect(area.x() + 220, area.y(), width, area.height()), true },
            { "a free strip at the bottom", false,
                QRect(area.x(), area.y(), width, area.height() - 120), true },
            { "the whole area, not maximised", false, area, false },
        };
        for (const auto &p : placements) {
            if (p.maximised) {
                window.showMaximized();
            } else {
                // The maximised state is left first, so that the geometry is applied to a normal
                // window.
                window.showNormal();
                window.setGeometry(p.geometry);
            }
            // The window must be on screen and laid out before the popup is placed and before
            // button positions are mapped, or both would rest on the previous placement.
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCoreApplication::processEvents();
            popup.showText(QStringLiteral("\r\rПатруль завершен"));
            int ticks = 0;
            // Checking comes before ticking, so the starting place is tested too, and a popup that
            // appears in place is still checked once. The limit of 100 rounds ends the loop
            // without failing it.
            do {
                const QRect shown = popup.frameGeometry();
                for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
                    if (!button->isVisible() || !button->isEnabled())
                        continue;
                    // The part in sight: a scrolled page's button may lie outside its view.
                    const QRect seen = button->visibleRegion().boundingRect();
                    // isVisible() stays true for a button scrolled out of its view, so an empty
                    // visible region is the sign that nothing of it can be covered.
                    if (seen.isEmpty())
                        continue;
                    // The visible part is in the button's own coordinates; it has to become global
                    // to be compared with the popup's frame.
                    const QRect at(button->mapToGlobal(seen.topLeft()), seen.size());
                    QVERIFY2(!shown.intersects(at),
                        qPrintable(QStringLiteral("%1: over %2 at tick %3")
                                       .arg(QString::fromLatin1(p.what), button->text())
                                       .arg(ticks)));
                }
                if (p.room)
                    QVERIFY2(!shown.intersects(window.frameGeometry()), p.what);
                popup.riseTick();
            } while (popup.isRising() && ++ticks < 100);
            QVERIFY(popup.isVisible());
            // Ends the stay and hides the popup, so that the next placement begins with a fresh
            // showing.
            popup.stayTick();
        }
    }

    void textIsPlainCentredAndNotWrapped()
    {
        PopupWindow popup;
        auto *label = popup.findChild<QLabel *>(QStringLiteral("PopupText"));
        QVERIFY(label);
        popup.showText(QStringLiteral("<b>Вася</b>"));
        // Plain text keeps markup in a message literal: the tags are shown as characters and not
        // turned into bold type.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(!label->wordWrap());
        QVERIFY(label->alignment().testFlag(Qt::AlignHCenter));
        // In the 200 × 100 popup this leaves 1 px free at the left, right and bottom (1 + 198 =
        // 199, 29 + 70 = 99) and 29 px above the text.
        QCOMPARE(label->geometry(), QRect(1, 29, 198, 70));
    }
};

} // namespace quor

// QTEST_MAIN creates the QApplication that widgets need before the first one is built, then runs
// the private slots.
QTEST_MAIN(quor::PopupTest)
#include "PopupTest.moc"
