/*
 * Checks the popup's path from showText(), which places it just below the work area, through the
 * rise and the stay to hiding. Most cases call riseTick() and stayTick() by hand, so they need no
 * waiting, and one lets the real timers run. The stay begins when the rise has ended, so tests of
 * the stay must finish the rise first.
 */
#include "PopupWindow.h"
#include "WindowOperator.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

namespace quor {

class PopupTest : public QObject {
    Q_OBJECT
private:
    // The screen without the space kept by taskbars and docks, which is the area the popup's
    // position is worked out from.
    static QRect workArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Runs the rise to its end by ticks; returns the number of moving ticks.
    static int rise(PopupWindow &popup)
    {
        int moves = 0;
        while (popup.isRising()) {
            const int before = popup.y();
            popup.riseTick();
            // A tick that leaves y as it was is not counted, so the result is the number of steps
            // that were seen to move the window.
            if (popup.y() != before)
                ++moves;
            // Ends a rise that goes on moving past its goal, so the count comparison fails with
            // 1001 instead of the test looping on.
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
        // Without a parent the popup is a window of its own and does not depend on the main window
        // being shown.
        QCOMPARE(popup.parentWidget(), nullptr);
        QCOMPARE(popup.size(), QSize(200, 100));
    }

    void risesOneHundredAndTwoPixelsInThirtyFourStepsThenStays()
    {
        PopupWindow popup;
        popup.setStaySeconds(10);
        popup.showText(QStringLiteral("\r\rТестовое сообщение"));
        QVERIFY(popup.isVisible());
        // Each carriage return in the given text comes out as a line feed, so the two become two
        // empty lines.
        QCOMPARE(popup.text(), QStringLiteral("\n\nТестовое сообщение"));
        const QRect area = workArea();
        // QRect::right() and bottom() name the last pixel inside, hence the + 1. For a work area
        // of 1920 by 1040 at the origin the popup starts at x = 1920 - 200 - 2 = 1718 and y =
        // 1040, just out of sight.
        QCOMPARE(popup.pos(), QPoint(area.right() + 1 - 200 - 2, area.bottom() + 1));
        QVERIFY(popup.isRising());

        // 34 steps for 102 pixels make 3 pixels a step. With the work area above, y ends at 938
        // and the lower edge at 1038, 2 pixels above the bottom.
        QCOMPARE(rise(popup), 34);
        QCOMPARE(popup.y(), area.bottom() + 1 - 102);
        QCOMPARE(popup.y() + popup.height(), area.bottom() + 1 - 2);
        QVERIFY(!popup.isRising());
        QVERIFY(popup.isStaying());
        QCOMPARE(popup.stayInterval(), 10000);
        QVERIFY(popup.isVisible());

        // Stands in for the timer's tick, which would come after ten seconds.
        popup.stayTick();
        QVERIFY(!popup.isVisible());
        QVERIFY(!popup.isStaying());
    }

    void riseRunsOnItsTimer()
    {
        PopupWindow popup;
        popup.setStaySeconds(1);
        popup.showText(QStringLiteral("x"));
        // Here the event loop runs, so the popup has to get through its rise without any call from
        // the test.
        QTRY_VERIFY_WITH_TIMEOUT(popup.isStaying(), 5000);
        QCOMPARE(popup.y(), workArea().bottom() + 1 - 102);
        QTRY_VERIFY_WITH_TIMEOUT(!popup.isVisible(), 3000);
    }

    void aNewMessageWhileRisingStartsAgainFromTheBottom()
    {
        PopupWindow popup;
        popup.showText(QStringLiteral("first"));
        // Ten steps leave the popup 30 pixels up and still rising, so the second message really
        // interrupts the first.
        for (int i = 0; i < 10; ++i)
            popup.riseTick();
        popup.showText(QStringLiteral("second"));
        QCOMPARE(popup.text(), QStringLiteral("second"));
        QCOMPARE(popup.y(), workArea().bottom() + 1);
        QCOMPARE(rise(popup), 34);
    }

    // A click hides the window but stops nothing: the rise runs to its end unseen, the stay
    // follows, and its tick finds the window already hidden.
    void aClickHidesAndTheTimersGoOn()
    {
        PopupWindow popup;
        popup.showText(QStringLiteral("x"));
        popup.riseTick();
        QTest::mouseClick(&popup, Qt::LeftButton);
        QVERIFY(!popup.isVisible());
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
        // A stay of zero starts no stay timer, so nothing here hides the popup after its rise.
        QVERIFY(!popup.isStaying());
        QVERIFY(popup.isVisible());
    }

    void opacityFollowsTheMouse()
    {
        PopupWindow popup;
        popup.setStartAlpha(190);
        popup.setHoverAlpha(255);
        QCOMPARE(popup.windowOpacity(), 190 / 255.0);
        popup.showText(QStringLiteral("x"));
        // The enter and leave events are sent by hand, so the result does not depend on where the
        // real mouse pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&popup, &enter);
        QCOMPARE(popup.windowOpacity(), 1.0);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&popup, &leave);
        QCOMPARE(popup.windowOpacity(), 190 / 255.0);
    }

    void textIsPlainCentredAndNotWrapped()
    {
        PopupWindow popup;
        auto *label = popup.findChild<QLabel *>(QStringLiteral("PopupText"));
        QVERIFY(label);
        // Markup in a message must appear as typed, tags included, instead of turning the name
        // bold.
        popup.showText(QStringLiteral("<b>Вася</b>"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(!label->wordWrap());
        QVERIFY(label->alignment().testFlag(Qt::AlignHCenter));
        // In the window of 200 by 100 this leaves one pixel free at the left, right and bottom (1
        // + 198 = 199, 29 + 70 = 99) and 29 above the text.
        QCOMPARE(label->geometry(), QRect(1, 29, 198, 70));
    }
};

} // namespace quor

QTEST_MAIN(quor::PopupTest)
#include "PopupTest.moc"
