// The window's status line and the tray's tooltip follow the bot's status: at once when
// the activity changes, every second for the countdown; always as plain text.
#include "Application.h"
#include "MainWindow.h"
#include "StatusLine.h"
#include "TestPages.h"
#include "TrayController.h"
#include "platform/Clock.h"
#include "run/BotStatus.h"

#include <QDateTime>
#include <QLabel>
#include <QStatusBar>
#include <QtTest>

namespace quor {

namespace {

// The bot's clock, moved by hand.
class HandClock : public Clock {
public:
    qint64 nowMs() const override { return m_now; }
    void advance(qint64 ms) { m_now += ms; }

private:
    qint64 m_now = 5 * 60 * 1000;
};

// The time of day `ms` from now, as the status line writes it.
QString inHoursAndMinutes(qint64 ms)
{
    return QDateTime::currentDateTime().addMSecs(ms).toString(QStringLiteral("HH:mm"));
}

} // namespace

class StatusLineTest : public QObject {
    Q_OBJECT
private slots:
    void theLineAndTheTrayShowTheActivityAndItsTimeLeft()
    {
        test::TestApp testApp;
        testApp.app.start(false);
        MainWindow &window = testApp.app.window();
        HandClock clock;
        BotStatus status(clock);
        StatusLine line(status, window);
        QLabel *label = window.statusLine();
        QCOMPARE(label->parent(), window.statusBar());
        QVERIFY(label->isVisibleTo(&window));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), QStringLiteral("Сейчас: остановлен"));
        const QString caption = window.tray()->icon()->toolTip().section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(caption.startsWith(QStringLiteral("Quor - ")), qPrintable(caption));
        QCOMPARE(window.tray()->icon()->toolTip(), caption + QStringLiteral("\nСейчас: остановлен"));

        // A new activity shows at once, without waiting for the second's tick.
        const QString startedLine
            = QStringLiteral("Сейчас: патруль, с %1 (уже 0:00), не дольше чем до %2");
        const QString before = startedLine.arg(inHoursAndMinutes(0), inHoursAndMinutes(3600 * 1000));
        status.setActivity(QStringLiteral("Патруль"), clock.nowMs() + 3600 * 1000);
        const QString after = startedLine.arg(inHoursAndMinutes(0), inHoursAndMinutes(3600 * 1000));
        QVERIFY2(label->text() == before || label->text() == after, qPrintable(label->text()));

        // The countdown the page shows, set after the change, comes with the next tick;
        // the tray's tooltip says the same.
        const QString endBefore = inHoursAndMinutes(17 * 60 * 1000 + 40 * 1000);
        status.setExpectedEnd(clock.nowMs() + 17 * 60 * 1000 + 40 * 1000);
        QTRY_VERIFY_WITH_TIMEOUT(label->text().contains(QStringLiteral("(ещё 17:40)")), 2500);
        const QString endAfter = inHoursAndMinutes(17 * 60 * 1000 + 40 * 1000);
        const QString expected = QStringLiteral("Сейчас: патруль, до %1 (ещё 17:40)");
        QVERIFY2(label->text() == expected.arg(endBefore) || label->text() == expected.arg(endAfter),
            qPrintable(label->text()));
        QCOMPARE(window.tray()->icon()->toolTip(), caption + QLatin1Char('\n') + label->text());

        // The time left goes down by itself.
        clock.advance(40 * 1000);
        QTRY_VERIFY_WITH_TIMEOUT(label->text().contains(QStringLiteral("(ещё 17:00)")), 2500);
        QVERIFY(window.tray()->icon()->toolTip().endsWith(QStringLiteral("(ещё 17:00)")));
        QVERIFY(window.tray()->icon()->toolTip().contains(QStringLiteral("Сейчас: патруль, до ")));

        // Stopped: no time at all.
        status.setActivity(BotStatus::Stopped);
        QCOMPARE(label->text(), QStringLiteral("Сейчас: остановлен"));
        QCOMPARE(window.tray()->icon()->toolTip(), caption + QStringLiteral("\nСейчас: остановлен"));
    }

    // Words from a game page that look like markup are shown as they read, and a long line
    // does not widen the window.
    void theLineIsPlainTextAndNeverWidensTheWindow()
    {
        test::TestApp testApp;
        testApp.app.start(false);
        MainWindow &window = testApp.app.window();
        const int widthBefore = window.minimumSizeHint().width();
        HandClock clock;
        BotStatus status(clock);
        StatusLine line(status, window);
        status.setActivity(QStringLiteral("<b>Бой</b> с <i>Жертва</i>") + QString(400, u'ы'));
        QLabel *label = window.statusLine();
        QVERIFY(label->text().startsWith(QStringLiteral("Сейчас: <b>Бой</b> с <i>Жертва</i>ы")));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        const QString tip = window.tray()->icon()->toolTip();
        QVERIFY2(tip.contains(QStringLiteral("&lt;b&gt;Бой&lt;/b&gt;")), qPrintable(tip));
        QVERIFY(!tip.contains(QStringLiteral("<b>")));
        QVERIFY(label->toolTip().contains(QStringLiteral("&lt;i&gt;Жертва&lt;/i&gt;")));
        QCOMPARE(window.minimumSizeHint().width(), widthBefore);
    }
};

} // namespace quor

QTEST_MAIN(quor::StatusLineTest)
#include "StatusLineTest.moc"
