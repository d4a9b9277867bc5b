/*
 * Drives the program's main window and the widgets around it through Qt Test and compares what a
 * user would see: captions, button states, message boxes, history lines, tray behaviour and the
 * ore chart. Tests that need settings, notices or the daily log build a whole Application through
 * test::TestApp, while the others build a lone MainWindow with blank pages or a single widget.
 * Signals are caught with QSignalSpy or a connected lambda, so a lone window can be checked with
 * nothing acting on its requests. Where an order matters, it is set up first and acted on second:
 * the settings file is written before start(), and handlers are installed before messages are
 * sent.
 */
#include "MainWindow.h"
#include "Application.h"
#include "AudioPlayer.h"
#include "HistoryView.h"
#include "HtmlCodeFile.h"
#include "OreChart.h"
#include "PopupWindow.h"
#include "SettingsNotebook.h"
#include "StatsBox.h"
#include "TestPages.h"
#include "TrayController.h"
#include "WindowOperator.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace quor {

// Qt Test runs the private slots as tests, in the order of their declaration; writeServer stays
// outside that section so that it is not run as one. Each test builds the objects it needs, so a
// new test should do the same and not count on what an earlier one left behind.
class MainWindowTest : public QObject {
    Q_OBJECT
private:
    // The three addresses of "[Server]" set, as after the first run's save.
    static void writeServer(const QString &iniPath)
    {
        // The file closes, and so is flushed, when it goes out of scope here. Callers must
        // therefore finish this call before start(), and must build the TestApp first because the
        // path belongs to it.
        QFile file(iniPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Server]\r\nGame=http://game.test\r\nMaker=http://maker.test\r\n"
                   "Partner=http://partner.test\r\n");
    }

private slots:
    // A start with the addresses set (a first run opens on the settings: PracticeModeTest).
    void tabsInOrderWithTheirCaptions()
    {
        test::TestApp testApp;
        writeServer(testApp.iniPath);
        Application &app = testApp.app;
        app.start(false);
        QTabWidget *tabs = app.window().tabs();
        // The count includes the forum tab although it is hidden: QTabWidget counts and indexes
        // invisible tabs too, so hiding one does not shift the others.
        QCOMPARE(tabs->count(), 6);
        // The order here is the order of the tab indexes. The fifth caption is not a fixed text
        // but the host of the partner's address written above.
        const QStringList captions = { QStringLiteral("Tovel"), QStringLiteral("Обзор"),
            QStringLiteral("Настройки"), QStringLiteral("История"),
            QStringLiteral("partner.test"), QStringLiteral("Форум") };
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(tabs->tabText(i), captions[i]);
        QVERIFY(!tabs->isTabVisible(MainWindow::ForumTab));
        // The cast is needed because QCOMPARE wants both sides of the same type, and Tab is an
        // enum.
        QCOMPARE(tabs->currentIndex(), int(MainWindow::PartnerTab));
        QCOMPARE(app.window().notebook()->pages()->currentIndex(), 0);
        QCOMPARE(app.window().notebook()->pages()->tabText(0), QStringLiteral("Общие"));
        QVERIFY(app.window().windowTitle().startsWith(QStringLiteral("Quor 4.8 - ")));
    }

    // Qt's own texts are Russian: the history's context menu, the file dialog, the
    // buttons of a message box.
    void qtsOwnTextsAreRussian()
    {
        test::TestApp testApp;
        Application &app = testApp.app;
        app.start(false);
        // Menu and button texts carry a mnemonic mark and sometimes a shortcut after a tab, so
        // "&Copy\tCtrl+C" becomes "Copy". Without this the exact comparisons below would miss, and
        // the checks for absent English texts would pass for the wrong reason.
        const auto bare = [](QString text) {
            text = text.section(QLatin1Char('\t'), 0, 0); // without the shortcut
            return text.remove(QLatin1Char('&'));
        };
        // createStandardContextMenu() hands the menu over to the caller, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(app.window().history()->createStandardContextMenu());
        QStringList menuTexts;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                menuTexts << bare(action->text());

        // The dialog is never shown: its labels and buttons are child widgets that can be read as
        // soon as Qt's own version is chosen. A native dialog would have no such children to find.
        QFileDialog dialog(&app.window());
        dialog.setOption(QFileDialog::DontUseNativeDialog); // Qt's own, whatever the desktop
        QStringList dialogTexts;
        for (QLabel *label : dialog.findChildren<QLabel *>())
            dialogTexts << bare(label->text());
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            dialogTexts << bare(button->text());

        QMessageBox box(
            QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel);
        QStringList boxTexts;
        for (QAbstractButton *button : box.buttons())
            boxTexts << bare(button->text());

        // Each row refers to one of the lists collected above, so those lists have to be filled
        // before the table is used and must outlive it.
        const struct {
            const char *where;
            const QStringList &texts;
            QStringList russian, english;
        } cases[] = {
            { "the history's context menu", menuTexts,
                { QStringLiteral("Копировать"), QStringLiteral("Выделить всё") },
                { QStringLiteral("Copy"), QStringLiteral("Select All") } },
            { "the file dialog", dialogTexts,
                { QStringLiteral("Имя файла:"), QStringLiteral("Открыть"),
                    QStringLiteral("Отмена") },
                { QStringLiteral("Look in:"), QStringLiteral("File name:"), QStringLiteral("Open"),
                    QStringLiteral("Cancel") } },
            { "a message box", boxTexts, { QStringLiteral("Отмена") },
                { QStringLiteral("Cancel") } },
        };
        // Both directions are checked: the Russian texts must be there, and their English
        // counterparts must be gone. The second loop catches a widget that is translated only in
        // part.
        for (const auto &c : cases) {
            for (const QString &text : c.russian)
                QVERIFY2(c.texts.contains(text),
                    qPrintable(QString::fromLatin1(c.where) + QStringLiteral(": ")
                        + c.texts.join(QStringLiteral(", "))));
            for (const QString &text : c.english)
                QVERIFY2(!c.texts.contains(text), c.where);
        }
    }

    // The caption is exactly "Quor 4.8 - " and the maker's site, also after a save that
    // changes the site. The captions are taken as a desktop shows them: Qt's platform
    // windows append " — " and the application's display name, when one is set, to a
    // caption that does not end with it, at the moment the caption changes.
    void theCaptionAfterASaveThatChangesTheMakersAddress()
    {
        // Without an explicit display name, QGuiApplication::applicationDisplayName() falls back
        // to the application name. A distinctive name here lets the last check of the test tell
        // that fallback from a display name somebody has set.
        const QString ownName = QStringLiteral("quor-caption-test");
        QCoreApplication::setApplicationName(ownName);
        test::TestApp testApp;
        Application &app = testApp.app;
        MainWindow &window = app.window();
        QStringList captions;
        // Connected before start() so that the captions set during the start are recorded too. The
        // lambda repeats the platform's rule: with a display name of "Quor" set, "Quor 4.8 -
        // maker.invalid" would be recorded as "Quor 4.8 - maker.invalid — Quor" and the
        // comparisons would fail.
        connect(&window, &QWidget::windowTitleChanged, this, [&captions](const QString &title) {
            const QString name = QGuiApplication::applicationDisplayName();
            const bool named = name != QCoreApplication::applicationName();
            captions << (named && !title.endsWith(name) ? title + QStringLiteral(" — ") + name
                                                        : title);
        });
        app.start(false);
        QCOMPARE(captions.last(), QStringLiteral("Quor 4.8 - maker.invalid"));

        // The new address has a port and a path on purpose: the caption must keep the host alone.
        // Setting the text only edits the control, and saveSettings() is what has to bring it to
        // the caption.
        qobject_cast<QLineEdit *>(window.notebook()->control(QStringLiteral("MakerEdit")))
            ->setText(QStringLiteral("http://127.0.0.1:8080/maker"));
        app.saveSettings();
        QCOMPARE(window.windowTitle(), QStringLiteral("Quor 4.8 - 127.0.0.1"));
        QCOMPARE(captions.last(), QStringLiteral("Quor 4.8 - 127.0.0.1"));
        // Still the fallback name, so neither the start nor the save has set a display name that
        // desktops would append.
        QCOMPARE(QGuiApplication::applicationDisplayName(), ownName);
    }

    void opensMaximisedOnThePartnersPage()
    {
        test::TestApp testApp;
        writeServer(testApp.iniPath);
        // With true the start is expected to show the window by itself, as nothing here calls
        // show(). The other tests pass false and show the window themselves where they need it.
        testApp.app.start(true);
        MainWindow &window = testApp.app.window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.isMaximized());
        QCOMPARE(window.tabs()->currentIndex(), int(MainWindow::PartnerTab));
        QVERIFY(!testApp.app.popup().isVisible());
    }

    void notifyByFlagShowsAndPlaysAsChosen()
    {
        // Four bytes are enough for the sound file, because the test looks only at whether the
        // player was given a source, not at what is heard.
        QTemporaryDir dir;
        const QString sound = dir.filePath(QStringLiteral("a.wav"));
        QFile file(sound);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
        file.close();
        struct Case {
            int flag;
            bool popup, sound;
        };
        // 1 shows the popup, 2 plays the sound and 3 does both; any other value does nothing. The
        // flag is not a bit mask: 7 contains the bits of 1 and 2, yet neither popup nor sound may
        // follow.
        const Case cases[] = { { 0, false, false }, { 1, true, false }, { 2, false, true },
            { 3, true, true }, { 7, false, false }, { -1, false, false } };
        for (const Case &c : cases) {
            // A fresh application for each case, otherwise a popup left open or a source left set
            // by the case before would spoil the cases that expect none.
            test::TestApp testApp;
            Application &app = testApp.app;
            // Naming the file must not load it: the cases without sound expect the player's source
            // to be still empty after the call.
            app.audio().setFileName(sound);
            app.windowOperator().notifyByFlag(c.flag, QStringLiteral("\r\rПатруль завершен"));
            QCOMPARE(app.popup().isVisible(), c.popup);
            QCOMPARE(!app.audio().player()->source().isEmpty(), c.sound);
            // The notice arrives with carriage returns as line breaks, and the popup must show
            // them as "\n".
            if (c.popup)
                QCOMPARE(app.popup().text(), QStringLiteral("\n\nПатруль завершен"));
        }
    }

    // Every history line and the bot's message boxes also go to the day's file beside the
    // settings file; the bot's message boxes and the chosen finish notices leave as
    // notices (the webhook), the window's own messages do not.
    void historyGoesToTheDailyFileAndNoticesLeave()
    {
        test::TestApp testApp;
        WindowOperator &op = testApp.app.windowOperator();
        QStringList notices;
        op.setNoticeHandler([&notices](const QString &kind, const QString &text) {
            notices << kind + QStringLiteral(": ") + text;
        });
        // An empty handler takes the place of the real box. Without it messageBox() would wait for
        // somebody to close the box and the test would hang.
        op.setMessageHandler([](const QString &) {});
        op.postHistory(QStringLiteral("Старт бота"));
        op.messageBox(QStringLiteral("Для продолжения работы закройте чат"));
        op.showMessage(QStringLiteral("Cannot create file"));
        op.notifyByFlag(1, QStringLiteral("\r\rПатруль завершен"));
        op.notifyByFlag(0, QStringLiteral("\r\rВылезла капча"));
        // Five calls, two notices: the history line, the window's own message and the notice with
        // flag 0 are left out. The text leaves as it was given, with its "\r\r", unlike in the
        // popup.
        QCOMPARE(notices,
            (QStringList { QStringLiteral("stop: Для продолжения работы закройте чат"),
                QStringLiteral("patrol: \r\rПатруль завершен") }));

        // The log lies in "logs" under the directory of the settings file and is named after the
        // current day, such as "2000-01-31.log".
        QFile log(testApp.dir.filePath(QStringLiteral("logs/"))
            + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // The search leaves out the time before the mark, which changes from run to run. The "\n"
        // at the end makes sure that nothing follows the message on its line.
        QVERIFY(text.contains(QStringLiteral("  #  Старт бота\n")));
        QVERIFY(
            text.contains(QStringLiteral("  #  Сообщение: Для продолжения работы закройте чат\n")));
    }

    // Every message box, the bot's and the window's own, is also a line of the history,
    // with the prefix the daily file gives it, and goes to that file once.
    void messageBoxesAreLinesOfTheHistory()
    {
        // The second text has an empty line in its middle, which shows the difference between the
        // two places: the history widget keeps the break, the file does not.
        const struct {
            bool bots;
            QString text;
        } cases[] = {
            { true, QStringLiteral("Для продолжения работы закройте чат") },
            { true,
                QStringLiteral("Для продолжения работы скачайте новую версию бота по "
                               "адресу:\n\nhttp://maker.test/quor.php") },
            { false, QStringLiteral("Cannot create file \"/x/Quor.ini\". Permission denied") },
        };
        for (const auto &c : cases) {
            test::TestApp testApp;
            WindowOperator &op = testApp.app.windowOperator();
            QStringList shown;
            op.setMessageHandler([&shown](const QString &text) { shown << text; });
            if (c.bots)
                op.messageBox(c.text);
            else
                op.showMessage(c.text);
            // The handler gets the bare text; the prefix belongs to the history and the file only.
            QCOMPARE(shown, QStringList { c.text });
            const QString history = testApp.app.window().history()->toPlainText();
            QVERIFY2(
                history.contains(QStringLiteral("  #  Сообщение: ") + c.text), qPrintable(history));

            QFile log(testApp.dir.filePath(QStringLiteral("logs/"))
                + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                + QStringLiteral(".log"));
            QVERIFY(log.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(log.readAll());
            // A message passes through the history on its way to the file, so a second write of
            // its own would show up here as a count of 2.
            QCOMPARE(text.count(QStringLiteral("Сообщение: ")), 1);
            // Each "\n\n" becomes one space, not two, so one entry of the file is always one line.
            QString flat = c.text; // the file keeps a message on one line
            flat.replace(QStringLiteral("\n\n"), QStringLiteral(" "));
            QVERIFY2(text.contains(QStringLiteral("  #  Сообщение: ") + flat), qPrintable(text));
        }
    }

    // The window's own message returns at once with its box open (a run goes on below
    // it); the bot's own box returns only once it is closed.
    void theWindowsOwnMessageDoesNotWaitTheBotsBoxDoes()
    {
        test::TestApp testApp;
        testApp.app.start(false);
        MainWindow &window = testApp.app.window();
        window.show();
        WindowOperator &op = testApp.app.windowOperator();
        op.showMessage(QStringLiteral("Cannot create file"));
        // The box is found as a child of the window straight after the call, which proves that
        // showMessage() came back without waiting for it.
        auto *box = window.findChild<QMessageBox *>();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Cannot create file"));
        // Plain text keeps Qt from reading a message that contains tags or "&" as rich text.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        box->accept();
        // The deletion needs the event loop, hence the retrying check. It also has to be over
        // before the second half, where the timer looks for a box by type and must not find this
        // one.
        QTRY_VERIFY(!window.findChild<QMessageBox *>()); // deleted once closed

        bool openWhileWaiting = false;
        // The timer has to be started before messageBox(), because that call blocks. It fires
        // inside the box's own event loop, records that the box is open and closes it; without
        // accept() the call would never return.
        QTimer::singleShot(100, &window, [&] {
            auto *bots = window.findChild<QMessageBox *>();
            openWhileWaiting = bots && bots->isVisible();
            if (bots)
                bots->accept();
        });
        op.messageBox(QStringLiteral("Для продолжения работы закройте чат"));
        QVERIFY(openWhileWaiting);
    }

    void pagesOpenFromTheAddresses()
    {
        MainWindow window(test::blankPages());
        window.openPages(QStringLiteral("http://game.test"), QStringLiteral("http://maker.test"),
            QStringLiteral("http://partner.test"));
        // The cast holds because test::blankPages() supplies BlankPageView objects as pages; with
        // other pages this helper must change.
        auto url = [&](MainWindow::Tab tab) {
            return static_cast<BlankPageView *>(window.page(tab))->url().toString();
        };
        // Four pages come from three addresses: the maker's page gets a query with the program's
        // name and version, and the forum is the maker's address with "/forum/" added. The game's
        // and the partner's addresses are used unchanged.
        QCOMPARE(url(MainWindow::MakerTab), QStringLiteral("http://maker.test/?from=quor&ver=4.8"));
        QCOMPARE(url(MainWindow::GameTab), QStringLiteral("http://game.test"));
        QCOMPARE(url(MainWindow::ForumTab), QStringLiteral("http://maker.test/forum/"));
        QCOMPARE(url(MainWindow::PartnerTab), QStringLiteral("http://partner.test"));
        QCOMPARE(window.tabs()->tabText(MainWindow::PartnerTab), QStringLiteral("partner.test"));
    }

    void runStateOfTheButtons()
    {
        MainWindow window(test::blankPages());
        auto enabled = [&](const char *name) {
            return window.commandButton(QString::fromLatin1(name))->isEnabled();
        };
        const char *const others[] = { "button1", "Button7", "Button9", "BBack", "BForward" };
        // The second false checks the way back: a run that ends has to enable the start and
        // navigation buttons again and disable Button2.
        for (bool running : { false, true, false }) {
            window.setRunning(running);
            QCOMPARE(enabled("Button2"), running);
            for (const char *name : others)
                QCOMPARE(enabled(name), !running);
        }
        QCOMPARE(window.commandButton(QStringLiteral("button1"))->text(), QStringLiteral("Старт"));
        QCOMPARE(window.commandButton(QStringLiteral("Button2"))->text(), QStringLiteral("Стоп"));
        QCOMPARE(window.commandButton(QStringLiteral("Button7"))->text(),
            QStringLiteral("Только метро"));
        QCOMPARE(window.commandButton(QStringLiteral("Button9"))->text(),
            QStringLiteral("Только шаурб."));
        QCOMPARE(window.commandButton(QStringLiteral("BBack"))->text(), QStringLiteral("Назад"));
        QCOMPARE(
            window.commandButton(QStringLiteral("BForward"))->text(), QStringLiteral("Вперед"));
    }

    void commandsAreSignalled()
    {
        MainWindow window(test::blankPages());
        QSignalSpy starts(&window, &MainWindow::startRequested);
        QSignalSpy stops(&window, &MainWindow::stopRequested);
        // No setRunning() comes first, so a new window must start idle: click() on a disabled
        // button does nothing and the spy would stay empty.
        window.commandButton(QStringLiteral("Button7"))->click();
        window.commandButton(QStringLiteral("Button9"))->click();
        window.commandButton(QStringLiteral("button1"))->click();
        QCOMPARE(starts.size(), 3);
        QCOMPARE(starts[0][0].value<MainWindow::RunMode>(), MainWindow::RunMode::MetroOnly);
        QCOMPARE(starts[1][0].value<MainWindow::RunMode>(), MainWindow::RunMode::JobOnly);
        QCOMPARE(starts[2][0].value<MainWindow::RunMode>(), MainWindow::RunMode::Full);
        // Button2 is enabled only during a run, so the running state has to be set before its
        // click can send anything, and taken back below before the navigation buttons are clicked.
        window.setRunning(true);
        window.commandButton(QStringLiteral("Button2"))->click();
        QCOMPARE(stops.size(), 1);

        auto *game = static_cast<BlankPageView *>(window.page(MainWindow::GameTab));
        window.setRunning(false);
        window.commandButton(QStringLiteral("BBack"))->click();
        window.commandButton(QStringLiteral("BForward"))->click();
        QCOMPARE(game->backs(), 1);
        QCOMPARE(game->forwards(), 1);
    }

    void developerCommandShownOnlyInDeveloperMode()
    {
        MainWindow window(test::blankPages());
        // A child of a hidden window always reports isVisible() as false. Without show() the first
        // check would prove nothing and the second could not succeed.
        window.show();
        QPushButton *html = window.commandButton(QStringLiteral("Button3"));
        QCOMPARE(html->text(), QStringLiteral("Получить HTML-код"));
        QVERIFY(!html->isVisible());
        window.setDeveloperMode(true);
        QVERIFY(html->isVisible());
    }

    void tabSwitchByTheUserSavesOnlyUnsavedChanges()
    {
        MainWindow window(test::blankPages());
        QSignalSpy saves(&window, &MainWindow::saveRequested);
        QTabWidget *tabs = window.tabs();
        // Changing the index of the tab widget stands for the user's click on a tab; showTab()
        // below is the program's own way to switch.
        tabs->setCurrentIndex(MainWindow::SettingsTab);
        tabs->setCurrentIndex(MainWindow::HistoryTab);
        QCOMPARE(saves.size(), 0); // nothing changed

        tabs->setCurrentIndex(MainWindow::SettingsTab);
        // click() goes through the same signals as a user's click, so this also checks that the
        // control reports its change to the notebook.
        window.notebook()->findChild<QCheckBox *>(QStringLiteral("QuestsEdit"))->click();
        QVERIFY(window.notebook()->hasUnsavedChanges());
        tabs->setCurrentIndex(MainWindow::HistoryTab);
        QCOMPARE(saves.size(), 1);

        // A switch that the system makes (the Start command shows "Обзор") does not save.
        window.showTab(MainWindow::GameTab);
        QCOMPARE(saves.size(), 1);
        QCOMPARE(tabs->currentIndex(), int(MainWindow::GameTab));
    }

    void closingEndsTheProgramWithoutSaving()
    {
        MainWindow window(test::blankPages());
        QSignalSpy quits(&window, &MainWindow::quitRequested);
        QSignalSpy saves(&window, &MainWindow::saveRequested);
        // With a change pending, a save on closing would have a reason to happen, so the empty spy
        // below means something.
        window.notebook()->markChanged();
        window.show();
        window.close();
        QCOMPARE(quits.size(), 1);
        QCOMPARE(saves.size(), 0);
    }

    void minimisingGoesToTheTrayAndAClickRestores()
    {
        MainWindow window(test::blankPages());
        TrayController *tray = window.tray();
        // Set by hand so that the result does not depend on whether the desktop running the test
        // has a tray.
        tray->setTrayAvailable(true);
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showMinimized();
        // The window may hide only after the change of state has been handled by the event loop,
        // so the check retries instead of looking once.
        QTRY_VERIFY(!window.isVisible());
        QVERIFY(tray->icon()->isVisible());
        QVERIFY(tray->icon()->toolTip().startsWith(QStringLiteral("Quor - ")));
        QVERIFY(!tray->icon()->icon().isNull());
        QCOMPARE(tray->menu()->actions().size(), 1);
        QCOMPARE(tray->menu()->actions().first()->text(), QStringLiteral("Выход"));

        // A real click on a tray icon cannot be simulated, so its signal is emitted directly. The
        // checks follow without waiting: the slot has to restore the window within the call, and
        // to the maximised state it had before, not to normal size.
        emit tray->icon()->activated(QSystemTrayIcon::Trigger);
        QVERIFY(window.isVisible());
        QVERIFY(!tray->icon()->isVisible());
        QVERIFY(window.windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(!window.isMinimized());

        QSignalSpy quits(&window, &MainWindow::quitRequested);
        tray->menu()->actions().first()->trigger();
        QCOMPARE(quits.size(), 1);
    }

    void withoutATrayMinimisingMinimisesNormally()
    {
        MainWindow window(test::blankPages());
        window.tray()->setTrayAvailable(false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showMinimized();
        // That something does not happen cannot be waited for, so the event loop gets 50 ms in
        // which a wrong hide would show. Qt still counts a minimised window as visible, which is
        // why isVisible() tells the two apart.
        QTest::qWait(50);
        QVERIFY(window.isVisible()); // not hidden: there would be no way back
        QVERIFY(!window.tray()->icon()->isVisible());
    }

    void developerCommandWritesTheFileInWindows1251WithCrLf()
    {
        QTemporaryDir dir;
        // saveHtmlCode() takes no path and writes to the current directory, so the test moves to a
        // temporary one. The old directory is restored before the first check that can end the
        // test, since the temporary one is deleted on return.
        const QString oldDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        MainWindow window(test::blankPages());
        // The project's own code page: a character it lacks becomes "?".
        window.setPageTextSource([] { return QStringLiteral("<HTML>\nПривет\r\n€ ok 漢</HTML>"); });
        window.saveHtmlCode();
        QFile file(dir.filePath(QStringLiteral("HTMLCode.txt")));
        QDir::setCurrent(oldDir);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Both "\n" and "\r\n" of the source come out as a single "\r\n", and one more ends the
        // file. "€" exists in Windows-1251 as 0x88, while the Chinese character does not and turns
        // into "?".
        QByteArray expected("<HTML>\r\n\xcf\xf0\xe8\xe2\xe5\xf2\r\n\x88 ok ?</HTML>\r\n");
        QCOMPARE(file.readAll(), expected);
    }

    void htmlCodeFileFailureIsReported()
    {
        // The function returns the error text, and an empty string means success, so a path in a
        // missing directory must give a text that is not empty.
        QVERIFY(
            !writeHtmlCodeFile(QStringLiteral("/nonexistent-dir/HTMLCode.txt"), QStringLiteral("x"))
                 .isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("HTMLCode.txt"));
        QCOMPARE(writeHtmlCodeFile(path, QString()), QString());
        // An empty page text still creates the file, but with 0 bytes: no line end is added.
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    void historyNewestLineOnTopWithTimeAndMark()
    {
        HistoryView history;
        history.setSecret(QStringLiteral("hunter2"));
        history.post(QStringLiteral("первая"));
        history.post(QStringLiteral("вторая"));
        history.post(QStringLiteral("пароль hunter2 не виден"));
        const QStringList lines = history.lines();
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].endsWith(QStringLiteral("  #  пароль *** не виден")));
        QVERIFY(lines[1].endsWith(QStringLiteral("  #  вторая")));
        QVERIFY(lines[2].endsWith(QStringLiteral("  #  первая")));
        // The time is what stands before the first mark. Qt's long time format may contain "t" for
        // the time zone, so "h:mm:ss t" is reduced to "h:mm:ss" before parsing.
        const QString time = lines[2].section(QStringLiteral("  #  "), 0, 0);
        QVERIFY(QTime::fromString(time,
            QLocale::system().timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed())
                    .isValid());
        QVERIFY(history.isReadOnly());
    }

    // The password is masked whatever its length, in the list and on stderr alike.
    void historyMasksThePasswordOfAnyLength()
    {
        // Static because a Qt message handler is a plain function pointer: the lambda may not
        // capture anything, but it can reach a static variable.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { logged << text; });
        // The cases cover one character, several hits in one line, a password next to punctuation,
        // one that is the whole message, and letters outside ASCII. With no password set, the
        // message must pass unchanged.
        const struct {
            QString password;
            QString message;
            QString shown;
        } cases[] = {
            { QStringLiteral("1"), QStringLiteral("Вход: 1"), QStringLiteral("Вход: ***") },
            { QStringLiteral("ab"), QStringLiteral("ab и ab"), QStringLiteral("*** и ***") },
            { QStringLiteral("xyz"), QStringLiteral("пароль xyz."), QStringLiteral("пароль ***.") },
            { QStringLiteral("hunter2"), QStringLiteral("hunter2"), QStringLiteral("***") },
            { QStringLiteral("пёс"), QStringLiteral("[пёс]"), QStringLiteral("[***]") },
            { QString(), QStringLiteral("Руды: 12"), QStringLiteral("Руды: 12") },
        };
        HistoryView history;
        for (const auto &c : cases) {
            history.setSecret(c.password);
            history.post(c.message);
            const QString line = history.lines().first();
            QVERIFY2(line.endsWith(QStringLiteral("  #  ") + c.shown), qPrintable(line));
            // The logged text must equal the whole line of the list, time included, so both
            // outputs get the line after masking.
            QVERIFY2(!logged.isEmpty() && logged.last() == line, qPrintable(logged.join('|')));
        }
        qInstallMessageHandler(previous);
    }

    void statisticsStartAtZeroAndColumnsMoveWithLargeNumbers()
    {
        StatsBox box;
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 2; ++row)
                QCOMPARE(box.valueLabel(column, row)->text(), QStringLiteral("0"));
        const int widthBefore = box.width();
        const int column2Before = box.captionLabel(1, 0)->x();
        QCOMPARE(box.captionLabel(0, 0)->x(), 5);

        // The statistics are changed through a reference, which does not update the labels;
        // refreshStats() has to follow each change.
        box.statistics().robbedGold += 1000000;
        box.refreshStats();
        QLabel *gold = box.valueLabel(0, 0);
        QLabel *ore = box.valueLabel(0, 1);
        QCOMPARE(gold->text(), QStringLiteral("1000000"));
        // Values are aligned at the right edge of their column, so the short ore number ends where
        // the long gold number ends. The next column starts 5 pixels after that edge: with an edge
        // at 110, both of its captions stand at 115.
        QCOMPARE(ore->x() + ore->width(), gold->x() + gold->width());
        QVERIFY(box.captionLabel(1, 0)->x() > column2Before);
        QCOMPARE(box.captionLabel(1, 1)->x(), box.captionLabel(1, 0)->x());
        QCOMPARE(box.captionLabel(1, 0)->x(), gold->x() + gold->width() + 5);
        QVERIFY(box.width() > widthBefore);
        QLabel *total = box.valueLabel(2, 1);
        QCOMPARE(box.width(), total->x() + total->width() + 5);

        box.statistics().metroOre += 25;
        box.refreshStats();
        box.hourlyTick();
        QCOMPARE(box.valueLabel(2, 1)->text(), QStringLiteral("25"));
        QCOMPARE(box.valueLabel(1, 1)->text(), QStringLiteral("25"));
    }

    // A click on the box opens the chart of the ore per hour: one bar per hour that has
    // ended, then the running hour; it follows the box while it is open.
    void aClickOnTheStatisticsOpensTheOrePerHourChart()
    {
        QWidget window;
        // The parent owns the box and deletes it, so it is created on the heap without a delete of
        // its own.
        auto *box = new StatsBox(&window);
        window.show();
        QTest::mouseClick(box, Qt::RightButton);
        QVERIFY(!box->chart());

        Statistics &stats = box->statistics();
        // The counters only grow, and a bar is the growth within its hour. The ore goes 10, 25, 29
        // with a tick after the first two, which gives the bars 10, 15 and 4. Each step uses
        // another source of ore, so the bars must add them all up.
        stats.metroOre += 10;
        box->refreshStats();
        box->hourlyTick();
        stats.robbedOre += 15;
        box->refreshStats();
        box->hourlyTick();
        stats.thimblesOre += 4;
        box->refreshStats();

        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 20));
        OreChart *chart = box->chart();
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        const auto bars = [chart] {
            QList<qreal> values;
            // value(0) gives a null pointer when the series has no set, and the loop condition
            // then leaves the list empty, so a missing set fails the comparison instead of
            // crashing the test.
            const QBarSet *set = chart->series()->barSets().value(0);
            for (int i = 0; set && i < set->count(); ++i)
                values << set->at(i);
            return values;
        };
        QCOMPARE(bars(), (QList<qreal> { 10, 15, 4 }));
        QCOMPARE(chart->hoursAxis()->categories(),
            (QStringList { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("сейчас") }));

        // The open chart must follow without another click: the running hour grows from 4 to 10,
        // and the tick then closes it at 10 and starts a new bar at 0.
        stats.metroOre += 6;
        box->refreshStats();
        QCOMPARE(bars(), (QList<qreal> { 10, 15, 10 }));
        box->hourlyTick();
        QCOMPARE(bars(), (QList<qreal> { 10, 15, 10, 0 }));

        // A second click raises the same chart.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(box->chart(), chart);
    }
};

} // namespace quor

// Supplies main() with the application object that widgets need. As the class with Q_OBJECT is
// defined in a .cpp, the output of moc has to be included after it, or its meta-object code would
// be missing at link time.
QTEST_MAIN(quor::MainWindowTest)
#include "MainWindowTest.moc"
