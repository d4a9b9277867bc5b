// The notebook bound to the option table, loading and saving through the settings store.
#include "AudioPlayer.h"
#include "ControlBinder.h"
#include "HistoryView.h"
#include "MainWindow.h"
#include "PopupWindow.h"
#include "RadioGroup.h"
#include "SettingsNotebook.h"
#include "TestPages.h"
#include "WindowOperator.h"
#include "settings/ControlValues.h"
#include "settings/OptionTable.h"
#include "settings/SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

namespace quor {

class SettingsBindingTest : public QObject {
    Q_OBJECT
private:
    // Writes the bytes as they are, without the Text flag, so "\r\n" is the same on every
    // platform. The file is closed when the function returns, before the application reads it.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives an empty array, the same as an empty file. Tests that
    // care whether the file exists ask QFile::exists instead.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Types text as a keyboard would, character by character (QTest::keyClicks takes
    // Latin-1 only).
    static void type(QWidget *widget, const QString &text)
    {
        // A line edit inserts the text carried by the key event, so the key code may stay unknown.
        // sendEvent delivers at once, and the effect of each character is there before the next
        // one.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }
    // Null when the name is unknown or the control is of another class. Most callers use the
    // result directly, so the class given must match the notebook's.
    template <typename T> static T *control(Application &app, const char *name)
    {
        return qobject_cast<T *>(app.window().notebook()->control(QString::fromLatin1(name)));
    }

private slots:
    void everyOptionHasItsControlOfTheRightKind()
    {
        SettingsNotebook notebook;
        int count = 0;
        for (const OptionSpec &option : options()) {
            QWidget *widget = notebook.control(option.controlString());
            QVERIFY2(widget, option.control);
            // The kind in the table decides how a value is read from and put into the widget, so a
            // mismatch is caught here before it can spoil a load or a save.
            QVERIFY2(ControlBinder::widgetFits(widget, option.kind), option.control);
            QCOMPARE(widget->objectName(), option.controlString());
            ++count;
        }
        QCOMPARE(count, int(options().size())); // the key index and the named sections
        // Every option control of the notebook is in the table, but the parrot's two.
        for (const QString &name : notebook.optionControlNames()) {
            // These two controls have no option behind them: ticking the parrot counts as a
            // change, but no key is written for it.
            if (name == QStringLiteral("BuyParrotEdit")
                || name == QStringLiteral("MinGoldForBuyParrotEdit"))
                continue;
            QVERIFY2(findOptionByControl(name), qPrintable(name));
        }
    }

    void loadShowsTheFileInTheControls()
    {
        test::TestApp t;
        QByteArray list = "446576656C6F7065724D6F64650D0A"; // "DeveloperMode\r\n"
        writeFile(t.iniPath,
            "[]\r\nOilPipeLineValve=16\r\nMinPercentForFight=300\r\nQuests=1\r\n"
            "PatrolRegion=5\r\nWhiteListNicks="
                + list
                + "\r\nStartAlphaBlend=100\r\nEmail=a@b.test\r\n"
                  "DelayStayPopupMsg=7\r\n\r\n[Server]\r\nGame=http://g.test\r\n"
                  "Maker=http://m.test\r\nPartner=http://p.test\r\n");
        Application &app = t.app;
        app.start(false);
        // The file holds the number of the valve, counted from 1, and the box an index from 0, so
        // 16 selects item 15.
        QCOMPARE(control<QComboBox>(app, "OilPipeLineValveEdit")->currentIndex(), 15);
        // 300 does not fit into a byte and shows as 300 - 256 = 44. The box takes the text even
        // though such a value was never chosen from its list.
        QCOMPARE(
            control<QComboBox>(app, "MinPercentForFightEdit")->currentText(), QStringLiteral("44"));
        QVERIFY(control<QCheckBox>(app, "QuestsEdit")->isChecked());
        QCOMPARE(control<RadioGroup>(app, "PatrolRegion")->itemIndex(), 5);
        QCOMPARE(control<QPlainTextEdit>(app, "WhiteListNicks")->toPlainText(),
            QStringLiteral("DeveloperMode"));
        QCOMPARE(control<QSlider>(app, "StartAlphaBlendEdit")->value(), 100);
        QCOMPARE(control<QLineEdit>(app, "EmailEdit")->text(), QStringLiteral("a@b.test"));
        // The file has no entry for this option, so its default is shown.
        QCOMPARE(control<QLineEdit>(app, "OgrEnemyLvlToEdit")->text(), QStringLiteral("500"));
        // Filling the controls sets off their change signals as an edit would, so loading has to
        // end with the flag down, or every start would look like an edit.
        QVERIFY(!app.window().notebook()->hasUnsavedChanges());
        // isHidden asks about the button's own state, while isVisible would also depend on the
        // window being shown.
        QVERIFY(!app.window().commandButton(QStringLiteral("Button3"))->isHidden());
        // The popup gets its values from the loaded settings without a save: alpha 100 out of 255
        // and a stay of 7 seconds.
        QCOMPARE(app.popup().windowOpacity(), 100 / 255.0);
        QCOMPARE(app.popup().staySeconds(), 7);

        QCOMPARE(app.window().windowTitle(), QStringLiteral("Quor 4.8 - m.test"));
        // static_cast checks nothing at run time, so this holds as long as the test application's
        // pages are BlankPageView objects.
        auto *game = static_cast<BlankPageView *>(app.window().page(MainWindow::GameTab));
        QCOMPARE(game->url(), QUrl(QStringLiteral("http://g.test")));
    }

    void aSwitchOfTabsWritesTheFileOnlyWhenSomethingChanged()
    {
        test::TestApp t;
        Application &app = t.app;
        app.start(false);
        QTabWidget *tabs = app.window().tabs();
        tabs->setCurrentIndex(MainWindow::SettingsTab);
        // Leaving the settings tab is what sets off the save, and with no change pending it must
        // not even create the file.
        tabs->setCurrentIndex(MainWindow::HistoryTab);
        QVERIFY(!QFile::exists(t.iniPath)); // nothing changed, nothing written

        tabs->setCurrentIndex(MainWindow::SettingsTab);
        control<QCheckBox>(app, "QuestsEdit")->click();
        QVERIFY(app.window().notebook()->saveButton()->isEnabled());
        tabs->setCurrentIndex(MainWindow::HistoryTab);
        const QByteArray written = readFile(t.iniPath);
        // Options are written in a fixed order after the "[]" header, with defaults included:
        // FlagIfInjury was never touched and still gets its line.
        QVERIFY(written.startsWith("[]\r\nFlagIfInjury=0\r\nQuests=1\r\n"));
        QVERIFY(!app.window().notebook()->saveButton()->isEnabled());
        // A save also renews the settings in memory, which the rest of the program reads.
        QVERIFY(app.settings().settings().Quests);

        // The save button writes too; a change made in code counts like the user's.
        control<QComboBox>(app, "OilPipeLineValveEdit")->setCurrentIndex(0);
        QVERIFY(app.window().notebook()->saveButton()->isEnabled());
        app.window().notebook()->saveButton()->click();
        // The reverse of loading: index 0 is written as 1.
        QVERIFY(readFile(t.iniPath).contains("\r\nOilPipeLineValve=1\r\n"));
        QVERIFY(!app.window().notebook()->saveButton()->isEnabled());
    }

    void aLetterInAStoppingFieldStopsTheSave()
    {
        test::TestApp t;
        Application &app = t.app;
        QStringList messages;
        // Collects the messages in a list, so that a refused save can be checked without a box
        // waiting for a click.
        app.windowOperator().setMessageHandler([&](const QString &text) { messages << text; });
        app.start(false);
        QLineEdit *strength = control<QLineEdit>(app, "OgrEnemyStrFromEdit");
        strength->clear();
        // This box limits the length but not the kind of character, so a letter gets in and is
        // found when the value is turned into a number.
        QTest::keyClicks(strength, QStringLiteral("x"));
        QCOMPARE(strength->text(), QStringLiteral("x"));
        app.saveSettings();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains(QStringLiteral("''x'' is not a valid integer value")));
        // One bad field stops the whole save, and the valid options are not written either.
        QVERIFY(!QFile::exists(t.iniPath));
        // The change is still pending, so the user can correct the field and save again.
        QVERIFY(app.window().notebook()->saveButton()->isEnabled());
    }

    // The field whose text stopped a save is shown: the settings tab, its page, the box
    // focused with its text selected — wherever the person was.
    void theFieldThatStoppedASaveIsShownSelectedAndFocused()
    {
        test::TestApp t;
        Application &app = t.app;
        app.windowOperator().setMessageHandler([](const QString &) {});
        app.start(true);
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        for (const char *name : { "OgrEnemyStrFromEdit", "DelayForAfterDozorEdit" }) {
            QLineEdit *edit = control<QLineEdit>(app, name);
            edit->setText(QStringLiteral("x"));
            SettingsNotebook *notebook = app.window().notebook();
            notebook->pages()->setCurrentIndex(0);
            app.window().showTab(MainWindow::HistoryTab);
            app.saveSettings();
            QCOMPARE(app.window().tabs()->currentIndex(), int(MainWindow::SettingsTab));
            QVERIFY2(notebook->pages()->currentWidget()->isAncestorOf(edit), name);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
            QCOMPARE(edit->selectedText(), QStringLiteral("x"));
            edit->setText(QStringLiteral("5")); // mended for the next field
        }
    }

    void theParrotAndTheListButtonsMarkChanges()
    {
        test::TestApp t;
        Application &app = t.app;
        app.start(false);
        SettingsNotebook *notebook = app.window().notebook();
        QVERIFY(!notebook->hasUnsavedChanges());
        // Set by code and not by a click, since the flag follows the state of the box and not the
        // mouse.
        control<QCheckBox>(app, "BuyParrotEdit")->setChecked(true);
        QVERIFY(notebook->hasUnsavedChanges());
        app.saveSettings();
        QVERIFY(!notebook->hasUnsavedChanges());
        // The save lowers the flag although the parrot has no key, so the tick is not kept in the
        // file.
        QVERIFY(!readFile(t.iniPath).contains("Parrot"));

        control<QPushButton>(app, "Button11")->click(); // an empty list emptied: still a change
        QVERIFY(notebook->hasUnsavedChanges());
        app.saveSettings();

        control<QLineEdit>(app, "Edit2")->setText(QStringLiteral("Вася"));
        QVERIFY(!notebook->hasUnsavedChanges());
        // Moves the name from Edit2 into BlackListNicks as a dated line. That edit of the list is
        // the change, not the typing before it.
        control<QPushButton>(app, "Button12")->click();
        QVERIFY(notebook->hasUnsavedChanges());
        app.saveSettings();
        QVERIFY(!notebook->hasUnsavedChanges()); // the dated line survives the cleaning
        // No line break at all means one line with no empty line after it.
        QCOMPARE(control<QPlainTextEdit>(app, "BlackListNicks")->toPlainText().count('\n'), 0);
        QVERIFY(control<QPlainTextEdit>(app, "BlackListNicks")
                    ->toPlainText()
                    .startsWith(QStringLiteral("Вася=")));
    }

    void aSavedAudioPathReachesThePlayer()
    {
        test::TestApp t;
        writeFile(t.iniPath, "[]\r\nAudioFile=/sounds/a.wav\r\n");
        Application &app = t.app;
        app.start(false);
        QCOMPARE(app.audio().fileName(), QStringLiteral("/sounds/a.wav"));
        control<QLineEdit>(app, "AudioFileEdit")->setText(QStringLiteral("/sounds/b.mp3"));
        QCOMPARE(app.audio().fileName(), QStringLiteral("/sounds/a.wav")); // not before a save
        app.saveSettings();
        // The player follows the saved settings, not the text box, so a half-typed path never
        // reaches it.
        QCOMPARE(app.audio().fileName(), QStringLiteral("/sounds/b.mp3"));
    }

    // The group "Сервер" on "Общие": the addresses of "[Server]" shown, edited like any
    // option, saved into that section.
    void theServerAddressesAreOptionsOfTheGeneralPage()
    {
        test::TestApp t;
        // Game alone is given, so the other addresses must come from the defaults.
        writeFile(t.iniPath, "[]\r\nQuests=1\r\n[Server]\r\nGame=http://g.test\r\n");
        Application &app = t.app;
        app.start(false);
        SettingsNotebook *notebook = app.window().notebook();
        QLineEdit *game = control<QLineEdit>(app, "GameEdit");
        QLineEdit *partner = control<QLineEdit>(app, "PartnerEdit");
        QVERIFY(game && partner);
        QVERIFY(notebook->pages()->widget(0)->isAncestorOf(game)); // on "Общие"
        QVERIFY(notebook->pages()->widget(0)->isAncestorOf(partner));
        QCOMPARE(game->text(), QStringLiteral("http://g.test"));
        // The default address shows in the box like a loaded one and does not count as a change.
        QCOMPARE(partner->text(), QStringLiteral("http://partner.invalid"));
        QVERIFY(!notebook->hasUnsavedChanges());
        // The slash at the end is deliberate: the file keeps the address as typed, while the
        // server settings below return it without the slash.
        partner->setText(QStringLiteral("http://p.test/"));
        control<QLineEdit>(app, "MakerEdit")->setText(QStringLiteral("http://m.test"));
        QVERIFY(notebook->hasUnsavedChanges());
        app.saveSettings();
        // The section is written in the order Game, Maker, Partner, and the Game address, not
        // edited here, is kept.
        QVERIFY(readFile(t.iniPath).contains(
            "[Server]\r\nGame=http://g.test\r\nMaker=http://m.test\r\nPartner=http://p.test/\r\n"));
        QCOMPARE(app.settings().server().partner, QStringLiteral("http://p.test"));
        // The first run's pages follow the addresses once they are set.
        auto *partnerPage = static_cast<BlankPageView *>(app.window().page(MainWindow::PartnerTab));
        QCOMPARE(partnerPage->url(), QUrl(QStringLiteral("http://p.test")));
        QCOMPARE(app.window().windowTitle(), QStringLiteral("Quor 4.8 - m.test"));
    }

    // The combo boxes that store an item index and accept typing: a typed item name is
    // taken (a change, like a choice from the list); text that names no item does not
    // stay on screen when the box is left.
    void aTypedItemNameSelectsTheItem()
    {
        test::TestApp t;
        Application &app = t.app;
        app.start(false);
        // Shown at a real size because the steps below set the focus and type into the boxes.
        app.window().resize(1280, 760);
        app.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
        SettingsNotebook *notebook = app.window().notebook();
        // The typed text is the full name of an item, and item is that item's index from 0, which
        // is also what the file stores.
        const struct {
            const char *control;
            int page;
            const char *typed;
            int item;
        } cases[] = {
            { "SelectTypeSearchEdit", 0, "искать сильных", 2 },
            { "DozorProcentEdit", 3, "40%", 3 },
            { "RandomDelayPercentEdit", 16, "25%", 7 },
            { "TimeWorkInShayrbEdit", 0, "3 часа", 2 },
        };
        for (const auto &c : cases) {
            QComboBox *combo = control<QComboBox>(app, c.control);
            QVERIFY2(combo, c.control);
            notebook->pages()->setCurrentIndex(c.page);
            // Saves what the previous round changed, so each round begins with the flag down.
            app.saveSettings();
            QVERIFY(!notebook->hasUnsavedChanges());
            const int before = app.controlValues().index(QString::fromLatin1(c.control));
            // If the box already stood on the wanted item, choosing it would prove nothing.
            QVERIFY(before != c.item);

            combo->setFocus();
            // With everything selected, the first typed character replaces the old text instead of
            // being added to it.
            combo->lineEdit()->selectAll();
            type(combo->lineEdit(), QStringLiteral("zz"));
            // Text that names no item leaves the stored index alone and raises no flag, although
            // the box shows "zz" for now.
            QCOMPARE(app.controlValues().index(QString::fromLatin1(c.control)), before);
            QVERIFY2(!notebook->hasUnsavedChanges(), c.control);
            // Sent by hand in place of moving the focus away or pressing Enter. The box then puts
            // back the name of the item that is still selected.
            emit combo->lineEdit()->editingFinished(); // the box is left
            QCOMPARE(combo->currentText(), combo->itemText(before));

            combo->lineEdit()->selectAll();
            type(combo->lineEdit(), QString::fromUtf8(c.typed));
            // The index changes as soon as the text matches an item, before the box is left.
            QCOMPARE(app.controlValues().index(QString::fromLatin1(c.control)), c.item);
            QVERIFY2(notebook->hasUnsavedChanges(), c.control);
            emit combo->lineEdit()->editingFinished();
            QCOMPARE(combo->currentText(), combo->itemText(c.item));
        }
        app.saveSettings();
        const QByteArray written = readFile(t.iniPath);
        QVERIFY(written.contains("\r\nSelectTypeSearch=2\r\n"));
        QVERIFY(written.contains("\r\nDozorProcent=3\r\n"));
        QVERIFY(written.contains("\r\nRandomDelayPercent=7\r\n"));
        // The file holds the index 7, while the settings in memory hold what the item means, 25
        // per cent.
        QCOMPARE(app.settings().settings().RandomDelayPercent, 25);
    }

    // The typing limit is for typing: a longer value in the file is shown whole (and saved
    // unchanged); typing never makes it longer, and once shortened it keeps the limit.
    void aLoadedValueLongerThanItsBoxIsShownWhole()
    {
        test::TestApp t;
        // Both values exceed their typing limits, which are 2 characters for TimerHourEdit and 3
        // for DelayStayPopupMsgEdit.
        writeFile(t.iniPath, "[]\r\nTimerHour=123\r\nDelayStayPopupMsg=12345\r\n");
        Application &app = t.app;
        app.start(false);
        QLineEdit *hour = control<QLineEdit>(app, "TimerHourEdit");
        QCOMPARE(hour->text(), QStringLiteral("123"));
        QCOMPARE(control<QLineEdit>(app, "DelayStayPopupMsgEdit")->text(), QStringLiteral("12345"));
        QCOMPARE(app.settings().settings().TimerHour, 123);
        // Showing a value that is too long must not shorten it or count as an edit.
        QVERIFY(!app.window().notebook()->hasUnsavedChanges());

        hour->setFocus();
        // Puts the cursor behind the last digit, so the typed 4 would make 1234 if it were
        // accepted.
        hour->end(false);
        QTest::keyClicks(hour, QStringLiteral("4"));
        QCOMPARE(hour->text(), QStringLiteral("123")); // no longer by typing
        // From here the text is back at two characters. The 3 typed next would restore the loaded
        // length, but that length is no longer allowed.
        QTest::keyClick(hour, Qt::Key_Backspace);
        QCOMPARE(hour->text(), QStringLiteral("12"));
        QTest::keyClicks(hour, QStringLiteral("3"));
        QCOMPARE(hour->text(), QStringLiteral("12")); // the limit of two holds again
        app.saveSettings();
        QVERIFY(readFile(t.iniPath).contains("\r\nTimerHour=12\r\n"));
        // This box was not edited, so its five digits go back to the file whole.
        QVERIFY(readFile(t.iniPath).contains("\r\nDelayStayPopupMsg=12345\r\n"));
    }

    // The change-tracking rules: choosing "70" from MinPercentForFightEdit's list enables
    // "Сохранить изменения" and stores 70; ticking and unticking leaves it enabled.
    void choosingSeventyAndTickingTwiceAreChanges()
    {
        test::TestApp t;
        Application &app = t.app;
        app.start(false);
        SettingsNotebook *notebook = app.window().notebook();
        QComboBox *fight = control<QComboBox>(app, "MinPercentForFightEdit");
        QCOMPARE(fight->currentText(), QStringLiteral("70")); // the default
        // Moves away from the default and saves that, because choosing "70" while it is current
        // would change nothing.
        fight->setCurrentIndex(fight->findText(QStringLiteral("10")));
        app.saveSettings();
        QVERIFY(!notebook->saveButton()->isEnabled());
        fight->setCurrentIndex(fight->findText(QStringLiteral("70")));
        QVERIFY(notebook->saveButton()->isEnabled());
        app.saveSettings();
        // This option stores the number shown and not an index: the item "70" is written as 70.
        QVERIFY(readFile(t.iniPath).contains("\r\nMinPercentForFight=70\r\n"));
        QCOMPARE(app.settings().settings().MinPercentForFight, 70);

        QCheckBox *quests = control<QCheckBox>(app, "QuestsEdit");
        quests->click();
        quests->click();
        // The box is back at its saved state, and the button is enabled all the same.
        QVERIFY(!quests->isChecked());
        QVERIFY(notebook->saveButton()->isEnabled());
    }

    // The cycle's save reports to the cycle (which posts and notifies); only the user's
    // own "Сохранить изменения" shows the message box.
    void onlyTheUsersOwnSaveShowsTheBox()
    {
        test::TestApp t;
        Application &app = t.app;
        QStringList messages;
        app.windowOperator().setMessageHandler([&](const QString &text) { messages << text; });
        app.start(false);
        control<QLineEdit>(app, "TimerHourEdit")->setText(QStringLiteral("x"));
        // Returns the error text instead of showing it. The list of messages must stay empty until
        // the button is clicked.
        const QString error = app.saveQuietly();
        QVERIFY(error.contains(QStringLiteral("''x'' is not a valid integer value")));
        QVERIFY(messages.isEmpty());
        // A failed quiet save keeps the change pending, and with it the button that the next step
        // clicks.
        QVERIFY(app.window().notebook()->saveButton()->isEnabled());
        app.window().notebook()->saveButton()->click();
        // Comparing the whole list shows two things at once: the box appeared exactly once, and
        // its text is the one the quiet save returned.
        QCOMPARE(messages, QStringList { error });
    }

    // After a save every box shows the number the file holds: a text that is no number
    // gives way to its substitute (and a pair's other half to its own), also in a box
    // the save did not complain about.
    void aSaveShowsTheSubstitutesInTheirBoxes()
    {
        const struct {
            const char *box;
            QString typed;
            QList<std::pair<const char *, QString>> shown; // box, text after the save
        } cases[] = {
            // A bad "from": both halves take their substitutes, then "to" its own text.
            { "RandomDelayFromEdit", QStringLiteral("x"),
                { { "RandomDelayFromEdit", QStringLiteral("30") },
                    { "RandomDelayToEdit", QStringLiteral("60") } } },
            // A bad "to": "from", taken before, gives way to its substitute as well.
            { "RandomDelayToEdit", QStringLiteral("x"),
                { { "RandomDelayFromEdit", QStringLiteral("30") },
                    { "RandomDelayToEdit", QStringLiteral("80") } } },
            { "StopBombCarValueEdit", QString(),
                { { "StopBombCarValueEdit", QStringLiteral("99999") } } },
            { "MinPercentForFightEdit", QStringLiteral("300"),
                { { "MinPercentForFightEdit", QStringLiteral("44") } } },
        };
        for (const auto &c : cases) {
            test::TestApp t;
            Application &app = t.app;
            QStringList messages;
            app.windowOperator().setMessageHandler([&](const QString &text) { messages << text; });
            app.start(false);
            control<QLineEdit>(app, "RandomDelayFromEdit")->setText(QStringLiteral("45"));
            control<QLineEdit>(app, "RandomDelayToEdit")->setText(QStringLiteral("60"));
            // A number box is a line edit or an editable combo box's line.
            const auto line = [&app](const char *name) {
                auto *combo = control<QComboBox>(app, name);
                return combo ? combo->lineEdit() : control<QLineEdit>(app, name);
            };
            QLineEdit *box = line(c.box);
            QVERIFY2(box, c.box);
            box->setText(c.typed);
            app.saveSettings();
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
            const QByteArray file = readFile(t.iniPath);
            for (const auto &[name, text] : c.shown) {
                QCOMPARE(line(name)->text(), text);
                const QByteArray key = QByteArray(name).chopped(4); // without "Edit"
                QVERIFY2(file.contains("\r\n" + key + "=" + text.toLatin1() + "\r\n"), name);
            }
            // What the boxes show now is saved: nothing is left to save.
            QVERIFY(!app.window().notebook()->hasUnsavedChanges());
        }
    }

    void thePasswordNeverReachesTheHistory()
    {
        test::TestApp t;
        Application &app = t.app;
        app.start(false);
        control<QLineEdit>(app, "PasswordEdit")->setText(QStringLiteral("s3cr3t!"));
        app.saveSettings();
        // The password must not stand in the file as it was typed.
        QVERIFY(!readFile(t.iniPath).contains("s3cr3t!"));
        // The line contains the password just saved, as a careless log message might, and the
        // history view must not show it.
        app.windowOperator().postHistory(QStringLiteral("login with s3cr3t!"));
        QVERIFY(!app.window().history()->toPlainText().contains(QStringLiteral("s3cr3t!")));
    }
};

} // namespace quor

QTEST_MAIN(quor::SettingsBindingTest)
#include "SettingsBindingTest.moc"
