/*
 * Checks a SettingsNotebook built on its own, with no settings file or application behind it. The
 * cases look up controls by name, drive them by key events, clicks or setters, and then read back
 * the widget or the notebook's unsaved-changes flag. Cases about that flag call markSaved() first,
 * because it stays raised once a change has set it. Signals such as messageRequested are caught by
 * spies that have to exist before the action that sends them.
 */
#include "RadioGroup.h"
#include "SettingsNotebook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

namespace quor {

// QtTest runs each private slot as a test of its own. Every test here builds a new notebook, so no
// value or flag passes from one to the next.
class NotebookTest : public QObject {
    Q_OBJECT
private:
    // Gives null both for an unknown name and for a control of another class, since qobject_cast
    // passes null through. The warning names the control, which helps where a caller uses the
    // pointer without checking it.
    template <typename T> static T *find(SettingsNotebook &notebook, const char *name)
    {
        auto *widget = qobject_cast<T *>(notebook.control(QString::fromLatin1(name)));
        if (!widget)
            qWarning("no control %s of the expected kind", name);
        return widget;
    }

private slots:
    void pagesInOrder()
    {
        SettingsNotebook notebook;
        // The spaces in "  ОК" and "Нефтепровод " belong to the expected tab texts, because the
        // comparison below is exact.
        const QStringList expected = { QStringLiteral("Общие"), QStringLiteral("Лечение"),
            QStringLiteral("Питомцы"), QStringLiteral("Дружина"), QStringLiteral("Метро"),
            QStringLiteral("  ОК"), QStringLiteral("Завод"), QStringLiteral("Нефтепровод "),
            QStringLiteral("Банк"), QStringLiteral("Действия"), QStringLiteral("Тренировка"),
            QStringLiteral("Белый список"), QStringLiteral("Черный список"),
            QStringLiteral("Таймер"), QStringLiteral("Таймер2"), QStringLiteral("Всплывающие окна"),
            QStringLiteral("Задержки") };
        QTabWidget *pages = notebook.pages();
        // A failed QCOMPARE leaves the test, so a wrong page count is reported here and the loop
        // runs only when both sides have the same length.
        QCOMPARE(pages->count(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(pages->tabText(i), expected[i]);
        QCOMPARE(notebook.saveButton()->text(), QStringLiteral("Сохранить изменения"));
        // Nothing has been edited in a new notebook, so there is nothing to save yet.
        QVERIFY(!notebook.saveButton()->isEnabled());
    }

    void lengthAndDigitLimits()
    {
        // One line edit with its typing limit, and whether it drops characters that are not
        // digits. A maxLength of 32767 is QLineEdit's own default, so those rows stand for boxes
        // without a special limit.
        struct Case {
            const char *name;
            int maxLength;
            bool digitsOnly;
        };
        const Case cases[] = {
            { "TimerHourEdit", 2, false },
            { "Timer2MinEdit", 2, false },
            { "DelayStayPopupMsgEdit", 3, false },
            { "RandomDelayToEdit", 3, false },
            { "DelayForAfterSearchCrystalsToEDit", 3, false },
            { "OgrEnemyLvlOKFromEdit", 3, true },
            { "OgrEnemyStrFromEdit", 4, false },
            { "OgrEnemyHPFromEdit", 4, true },
            { "GoldForWorkShayrbEdit", 5, false },
            { "PetrikiGoldEdit", 5, true },
            { "StopBombCarValueEdit", 6, true },
            { "SearchOnSumCharacteristicsValueEdit", 9, false },
            { "GOLDForNotTrainEdit", 9, true },
            { "EmailEdit", 32767, false },
            { "AudioFileEdit", 32767, false },
        };
        SettingsNotebook notebook;
        for (const Case &c : cases) {
            QLineEdit *edit = find<QLineEdit>(notebook, c.name);
            QVERIFY2(edit, c.name);
            QCOMPARE(edit->maxLength(), c.maxLength);
            // A starting value could already fill the box and make the limit refuse the keys, so
            // it is emptied first.
            edit->clear();
            edit->setFocus();
            // Two characters fit even the smallest limit of 2, so this tests the kind of character
            // and not the length. A digits-only box drops the "a" and keeps "1", while the others
            // keep "a1".
            QTest::keyClicks(edit, QStringLiteral("a1"));
            QVERIFY2(edit->text() == (c.digitsOnly ? QStringLiteral("1") : QStringLiteral("a1")),
                c.name);
        }
        QLineEdit *strength = find<QLineEdit>(notebook, "OgrEnemyStrFromEdit");
        strength->clear();
        QTest::keyClicks(strength, QStringLiteral("12345"));
        QCOMPARE(strength->text(), QStringLiteral("1234")); // a fifth character is refused
        QCOMPARE(find<QLineEdit>(notebook, "PasswordEdit")->echoMode(), QLineEdit::Password);
        QLineEdit *parrot = find<QLineEdit>(notebook, "MinGoldForBuyParrotEdit");
        QCOMPARE(parrot->maxLength(), 5);
        QVERIFY(!parrot->isEnabled()); // the parrot purchase is shown greyed out
    }

    // These boxes have a line edit, but a read-only one: a typed character must neither change the
    // text nor jump to an item, while the arrow keys keep working.
    void combosThatRefuseTyping()
    {
        SettingsNotebook notebook;
        const char *const fixed[]
            = { "LevelMilitiaEdit", "DrinkHPBottle1IfPercentEdit", "DrinkHPBottle2IfPercentEdit",
                  "MinPercentForFightEdit", "PercentForage1Edit", "PercentForage2Edit", "PetNEdit",
                  "OKStrEdit", "OilPipeLineValveEdit", "OilPipeLineDefeatsEdit" };
        for (const char *name : fixed) {
            QComboBox *combo = find<QComboBox>(notebook, name);
            QVERIFY2(combo, name);
            QVERIFY(combo->lineEdit()->isReadOnly());
            // Starting from the first item gives the Down key below a known result, index 1.
            combo->setCurrentIndex(0);
            const QString before = combo->currentText();
            QTest::keyClicks(combo, QStringLiteral("7"));
            QCOMPARE(combo->currentText(), before);
            QTest::keyClick(combo, Qt::Key_Down); // the arrow keys still choose
            QCOMPARE(combo->currentIndex(), 1);
        }
        QComboBox *typed = find<QComboBox>(notebook, "MinProcentForDigInMineEdit");
        // The counterexample: this box takes free text, so a read-only line edit is not a rule for
        // all combo boxes of the notebook.
        QVERIFY(!typed->lineEdit()->isReadOnly());
        QCOMPARE(typed->count(), 28);
        QCOMPARE(find<QComboBox>(notebook, "OKStrEdit")->count(), 31);
    }

    void typingSevenChangesNothingChoosingSeventyEnablesSave()
    {
        SettingsNotebook notebook;
        QComboBox *combo = find<QComboBox>(notebook, "MinPercentForFightEdit");
        // Starts at "10" so that choosing "70" later is a real change of index; setting the
        // current index again would send no signal.
        combo->setCurrentIndex(combo->findText(QStringLiteral("10")));
        // Clears the flag that the step above may have raised, so what follows is judged by
        // itself.
        notebook.markSaved();
        combo->setFocus();
        QTest::keyClicks(combo, QStringLiteral("7"));
        QCOMPARE(combo->currentText(), QStringLiteral("10"));
        QVERIFY(!notebook.hasUnsavedChanges());
        // Chosen from the list (what a click on the item does): the item "70".
        const int seventy = combo->findText(QStringLiteral("70"));
        // findText gives -1 when nothing matches, and setCurrentIndex(-1) would deselect
        // everything instead of failing.
        QVERIFY(seventy >= 0);
        combo->setCurrentIndex(seventy);
        QCOMPARE(combo->currentText(), QStringLiteral("70"));
        QVERIFY(notebook.hasUnsavedChanges());
    }

    void everyKindOfOptionControlEnablesSave()
    {
        SettingsNotebook notebook;
        // Lowers the flag, makes one change and reports whether the flag rose again, so a change
        // left over from an earlier kind of control cannot make a later one pass. It returns the
        // result so that QVERIFY stands in the test body, where a failure ends the test.
        auto expectChange = [&notebook](const char *what, const std::function<void()> &change) {
            notebook.markSaved();
            change();
            if (!notebook.hasUnsavedChanges())
                qWarning("no change marked by %s", what);
            return notebook.hasUnsavedChanges();
        };
        QVERIFY(
            expectChange("edit", [&] { find<QLineEdit>(notebook, "EmailEdit")->setText("a"); }));
        QVERIFY(expectChange("check", [&] { find<QCheckBox>(notebook, "QuestsEdit")->click(); }));
        QVERIFY(expectChange("combo index",
            [&] { find<QComboBox>(notebook, "DozorTimeEdit")->setCurrentIndex(3); }));
        QVERIFY(expectChange("combo text",
            [&] { find<QComboBox>(notebook, "MinProcentForDigInMineEdit")->setEditText("42"); }));
        QVERIFY(expectChange(
            "radio", [&] { find<RadioGroup>(notebook, "PatrolRegion")->setItemIndex(5); }));
        QVERIFY(expectChange("lines", [&] {
            find<QPlainTextEdit>(notebook, "WhiteListNicks")->setPlainText("DeveloperMode");
        }));
        QVERIFY(expectChange(
            "track", [&] { find<QSlider>(notebook, "StartAlphaBlendEdit")->setValue(100); }));
        QVERIFY(
            expectChange("clear list", [&] { find<QPushButton>(notebook, "Button11")->click(); }));

        // Ticking and unticking leaves the button enabled.
        notebook.markSaved();
        // The second click restores the first state, yet the flag stays up: it records that
        // something was changed and does not compare values with the saved ones.
        QCheckBox *box = find<QCheckBox>(notebook, "TrainAbilitiesEdit");
        box->click();
        box->click();
        QVERIFY(notebook.hasUnsavedChanges());

        // The fields beside "добавить" are no options.
        notebook.markSaved();
        // This box only feeds an add button. Its text becomes a change when the button puts it
        // into a list.
        find<QLineEdit>(notebook, "Edit2")->setText(QStringLiteral("Вася"));
        QVERIFY(!notebook.hasUnsavedChanges());
    }

    void addButtonsPutADatedLineOnTop()
    {
        SettingsNotebook notebook;
        QPlainTextEdit *list = find<QPlainTextEdit>(notebook, "BlackListNicksWithCrystal");
        // An existing line shows where the new one goes: the split below must give the new entry
        // first and this one second, untouched.
        list->setPlainText(QStringLiteral("old=1.1.2020"));
        notebook.markSaved();
        find<QLineEdit>(notebook, "Edit3")->setText(QStringLiteral("Вася"));
        find<QPushButton>(notebook, "Button13")->click();
        const QStringList lines = list->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(QStringLiteral("Вася=")));
        QCOMPARE(lines[1], QStringLiteral("old=1.1.2020"));
        QVERIFY(notebook.hasUnsavedChanges());

        // Created after the click on Button13, so the count of one below belongs to the refused
        // name alone.
        QSignalSpy messages(&notebook, &SettingsNotebook::messageRequested);
        // A fixed time, passed in instead of read from the clock, makes the expected date text
        // exact.
        const QDateTime now(QDate(2026, 1, 2), QTime(12, 0));
        // "=" separates name and date in a list line, so a name containing it is refused: the call
        // returns false, sends one message and leaves the list empty.
        QVERIFY(
            !notebook.addToBlackList(QStringLiteral("DopBlackList"), QStringLiteral("a=b"), now));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0][0].toString(), QStringLiteral("Запрещенный символ \"=\""));
        QVERIFY(find<QPlainTextEdit>(notebook, "DopBlackList")->toPlainText().isEmpty());
        // An empty name is accepted, and the line then begins with the "=" itself.
        QVERIFY(notebook.addToBlackList(QStringLiteral("DopBlackList"), QString(), now));
        // The stored time lies 200 minutes before the given one: 12:00 on 2 January 2026 becomes
        // 08:40 on the same day. The notebook's own listDateTime formats it, so the test does not
        // fix a date format.
        QCOMPARE(find<QPlainTextEdit>(notebook, "DopBlackList")->toPlainText(),
            QStringLiteral("=") + notebook.listDateTime(now.addSecs(-200 * 60)));
    }

    void helpTextsAndButtons()
    {
        SettingsNotebook notebook;
        // The label checks below read the texts after this call, which puts them in place.
        notebook.putHelpTexts();
        QVERIFY(find<QLabel>(notebook, "Label93")
                    ->text()
                    .startsWith(QStringLiteral(
                        "Нападать если сумма характеристик противника\n(без харизмы)")));
        QVERIFY(find<QLabel>(notebook, "Label47")
                    ->text()
                    .contains(QStringLiteral("\n\nПример заполенения списков:\n")));
        // Three line breaks, so the label has four lines.
        QCOMPARE(find<QLabel>(notebook, "Label54")->text().count(QLatin1Char('\n')), 3);

        // The notebook only asks for the popup and the sound by signal, so both buttons can be
        // tested without a popup window or an audio player.
        QSignalSpy popup(&notebook, &SettingsNotebook::testPopupRequested);
        QSignalSpy audio(&notebook, &SettingsNotebook::testAudioRequested);
        find<QPushButton>(notebook, "TestPopupButton")->click();
        find<QPushButton>(notebook, "TestAudioFileButton")->click();
        QCOMPARE(popup.size(), 1);
        QCOMPARE(audio.size(), 1);
        QSlider *alpha = find<QSlider>(notebook, "MoveMousBlendEdit");
        QCOMPARE(alpha->minimum(), 0);
        // The range 0 to 255 matches the alpha values that the popup divides by 255 to get its
        // opacity.
        QCOMPARE(alpha->maximum(), 255);
        QCOMPARE(alpha->tickPosition(), QSlider::NoTicks);
        QCOMPARE(find<RadioGroup>(notebook, "PatrolRegion")->count(), 18);
        QCOMPARE(find<RadioGroup>(notebook, "FlagIfCaptchaEdit")->count(), 4);
    }
};

} // namespace quor

// Makes a main() with a QApplication, which widgets need, and runs the tests. The .moc file has to
// be included below because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(quor::NotebookTest)
#include "NotebookTest.moc"
