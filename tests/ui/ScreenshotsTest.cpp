// Renders the main window and every page of the settings notebook to PNG files under
// docs/screenshots/ when QUOR_SCREENSHOTS is set; otherwise only checks that they render.
#include "Application.h"
#include "MainWindow.h"
#include "PopupWindow.h"
#include "SettingsNotebook.h"
#include "TestPages.h"
#include "WindowOperator.h"

#include <QDir>
#include <QTabWidget>
#include <QtTest>

namespace quor {

class ScreenshotsTest : public QObject {
    Q_OBJECT
private slots:
    void renderEveryPage()
    {
        test::TestApp testApp;
        Application &app = testApp.app;
        app.start(false);
        MainWindow &window = app.window();
        window.resize(1280, 760);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const bool write = qEnvironmentVariableIsSet("QUOR_SCREENSHOTS");
        const QDir dir(QStringLiteral(QUOR_SCREENSHOT_DIR));
        if (write)
            QDir().mkpath(dir.path());
        auto shoot = [&](const QString &name) {
            QCoreApplication::processEvents();
            const QPixmap pixmap = window.grab();
            QVERIFY(!pixmap.isNull());
            if (write)
                QVERIFY(pixmap.save(dir.filePath(name + QStringLiteral(".png"))));
        };
        shoot(QStringLiteral("main-window"));
        app.windowOperator().postHistory(QStringLiteral("Бот запущен"));
        app.windowOperator().postHistory(QStringLiteral("Патруль завершен"));
        window.showTab(MainWindow::HistoryTab);
        shoot(QStringLiteral("history"));
        app.popup().showText(QStringLiteral("\r\rТестовое сообщение"));
        const QPixmap popup = app.popup().grab();
        QVERIFY(!popup.isNull());
        if (write)
            QVERIFY(popup.save(dir.filePath(QStringLiteral("popup.png"))));
        window.showTab(MainWindow::SettingsTab);
        QTabWidget *pages = window.notebook()->pages();
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            shoot(QStringLiteral("settings-%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        }
    }
};

} // namespace quor

QTEST_MAIN(quor::ScreenshotsTest)
#include "ScreenshotsTest.moc"
