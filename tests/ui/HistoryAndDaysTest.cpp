// The history a player reads (the filter, the "$" switch, the marks of stops, captchas and
// errors, the save to a file) and the totals per day behind the statistics box, across a
// restart of the window.
#include "Application.h"
#include "BotWiring.h"
#include "HistoryPanel.h"
#include "HistoryView.h"
#include "MainWindow.h"
#include "OreChart.h"
#include "StatsBox.h"
#include "TestPages.h"
#include "account/DailyLog.h"
#include "stats/DailyStatistics.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

namespace quor {

namespace {

// The messages of history lines (a message's second line has no time of its own).
QStringList messages(const QStringList &lines)
{
    // section() from field 1 returns everything after the first separator, so a message that holds
    // "  #  " itself stays whole. A line without the separator is passed on unchanged: "<time>  #
    // Старт бота" gives "Старт бота", while "Строка два" stays as it is.
    QStringList out;
    for (const QString &line : lines)
        out << (line.contains(QStringLiteral("  #  ")) ? line.section(QStringLiteral("  #  "), 1)
                                                       : line);
    return out;
}

} // namespace

// Qt Test runs each private slot as a test of its own. Every slot builds its own view, panel or
// window, and its own temporary folder where it needs files, so no slot depends on what another
// one left behind.
class HistoryAndDaysTest : public QObject {
    Q_OBJECT
private slots:
    void theFilterAndTheDeveloperSwitchChooseTheLinesShown()
    {
        // The cases run one after another on this one view, so their order counts: the last one
        // clears the filter after "nothing matches" and must get all the lines back.
        HistoryView history;
        const QStringList posted = { QStringLiteral("Старт бота"), QStringLiteral("$Руды: 12"),
            QStringLiteral("Нападение на: Жертва"), QStringLiteral("$Победитель: ЖЕРТВА"),
            QStringLiteral("Сообщение: Вылезла капча.\nСтрока два"),
            QStringLiteral("<b>Ник</b> & co") };
        // Six posts make seven lines, because the captcha message holds a line break. Its second
        // line has no time of its own but is filtered together with the first.
        for (const QString &line : posted)
            history.post(line);
        const struct {
            const char *name;
            QString filter;
            bool hideDeveloper;
            QStringList shown; // newest first
        } cases[] = {
            { "all", QString(), false,
                { QStringLiteral("<b>Ник</b> & co"), QStringLiteral("Сообщение: Вылезла капча."),
                    QStringLiteral("Строка два"), QStringLiteral("$Победитель: ЖЕРТВА"),
                    QStringLiteral("Нападение на: Жертва"), QStringLiteral("$Руды: 12"),
                    QStringLiteral("Старт бота") } },
            { "no developer lines", QString(), true,
                { QStringLiteral("<b>Ник</b> & co"), QStringLiteral("Сообщение: Вылезла капча."),
                    QStringLiteral("Строка два"), QStringLiteral("Нападение на: Жертва"),
                    QStringLiteral("Старт бота") } },
            { "any letter case", QStringLiteral("жертва"), false,
                { QStringLiteral("$Победитель: ЖЕРТВА"), QStringLiteral("Нападение на: Жертва") } },
            { "letter case and the switch", QStringLiteral("ЖЕРТВ"), true,
                { QStringLiteral("Нападение на: Жертва") } },
            { "a message's second line shows it whole", QStringLiteral("строка"), false,
                { QStringLiteral("Сообщение: Вылезла капча."), QStringLiteral("Строка два") } },
            { "markup as plain text", QStringLiteral("<b>"), false,
                { QStringLiteral("<b>Ник</b> & co") } },
            { "the time's separator", QStringLiteral("  #  $"), false,
                { QStringLiteral("$Победитель: ЖЕРТВА"), QStringLiteral("$Руды: 12") } },
            { "nothing matches", QStringLiteral("нет такого"), false, {} },
            { "empty again: all", QString(), false,
                { QStringLiteral("<b>Ник</b> & co"), QStringLiteral("Сообщение: Вылезла капча."),
                    QStringLiteral("Строка два"), QStringLiteral("$Победитель: ЖЕРТВА"),
                    QStringLiteral("Нападение на: Жертва"), QStringLiteral("$Руды: 12"),
                    QStringLiteral("Старт бота") } },
        };
        for (const auto &c : cases) {
            // Both settings are given anew for each case, so a case never inherits the filter or
            // the switch of the one before it.
            history.setFilter(c.filter);
            history.setDeveloperLinesHidden(c.hideDeveloper);
            const QStringList shown = history.shownLines();
            // Compared without the times, which differ from run to run. On a failure the case's
            // name and the lines really shown are printed, since the line number is the same for
            // every case.
            QVERIFY2(messages(shown) == c.shown,
                qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ")
                    + shown.join(QStringLiteral(" | "))));
            QCOMPARE(int(shown.size()), int(c.shown.size()));
            // lines() holds everything posted whatever the filter says, so the count stays at 7
            // even in the case that shows nothing.
            QCOMPARE(history.lines().size(), 7); // nothing is removed
        }

        // A line posted while a filter holds is shown only when it matches.
        history.setFilter(QStringLiteral("руды"));
        // This one holds "руды" and must appear on top of "$Руды: 12", which matches in the other
        // letter case. The developer lines are visible here because the last case left the switch
        // off.
        history.post(QStringLiteral("Добыто руды: 4"));
        history.post(QStringLiteral("Релогин"));
        QCOMPARE(messages(history.shownLines()),
            (QStringList { QStringLiteral("Добыто руды: 4"), QStringLiteral("$Руды: 12") }));
        // "Релогин" was held back by the filter but kept, so clearing the filter brings it up as
        // the newest line.
        history.setFilter(QString());
        QCOMPARE(messages(history.shownLines()).first(), QStringLiteral("Релогин"));
    }

    // The panel's controls drive the view: the box at Enter (or after a pause), the switch at once.
    void thePanelsControlsFilterTheView()
    {
        HistoryPanel panel;
        panel.show();
        panel.view()->post(QStringLiteral("Старт бота"));
        panel.view()->post(QStringLiteral("$Руды: 12"));
        QCOMPARE(panel.developerSwitch()->text(),
            QStringLiteral("Скрыть строки «$» режима разработчика"));
        QCOMPARE(panel.saveButton()->text(), QStringLiteral("Сохранить в файл"));
        // The lines are read straight after the switch, with no turn of the event loop between, so
        // the view has to be filtered within the switch's own signal.
        panel.developerSwitch()->setChecked(true);
        QCOMPARE(
            messages(panel.view()->shownLines()), QStringList { QStringLiteral("Старт бота") });
        panel.developerSwitch()->setChecked(false);
        panel.filterBox()->setFocus();
        panel.filterBox()->setText(QStringLiteral("руд")); // as typed (the keys are Latin only)
        // The result is compared right after the key, before any pause could run out, so it is
        // Return that must apply the filter. The lower-case "руд" has to find "$Руды: 12".
        QTest::keyClick(panel.filterBox(), Qt::Key_Return);
        QCOMPARE(messages(panel.view()->shownLines()), QStringList { QStringLiteral("$Руды: 12") });
    }

    void stopsCaptchasAndErrorsAreSetApart()
    {
        using Kind = HistoryView::Kind;
        // Two messages open with "Не удалось" but differ in kind: the page that could not be
        // opened is an error, the ore that was not dug is a plain event of the game. Those two
        // words alone therefore cannot decide the kind. The stop line and the daily log's failure
        // line come from the code that words them, so a change of wording there is tested here
        // too.
        const struct {
            QString message;
            Kind kind;
        } cases[] = {
            { BotWiring::StopLine, Kind::Stop },
            { QStringLiteral("Сообщение: Завершите все дела и запустите бота."), Kind::Stop },
            { QStringLiteral("Вылезла капча."), Kind::Captcha },
            { QStringLiteral("Не удалось открыть страницу"), Kind::Error },
            { QStringLiteral("Рестарт бота через 10-60 секунд."), Kind::Error },
            { QStringLiteral("Ожидание «Патруль» длится дольше 40 мин, страница «Закоулки»: "
                             "ожидание прервано."),
                Kind::Error },
            { QStringLiteral("Настройки не сохранены: не удалось прочитать файл \"Quor.ini\"."),
                Kind::Error },
            { DailyLog::failureLine(
                  QStringLiteral("/x/logs/2026-12-14.log"), QStringLiteral("нет места")),
                Kind::Error },
            { QStringLiteral(
                  "Статистика по дням не записана в файл /x/statistics.json: нет места."),
                Kind::Error },
            { QStringLiteral("Старт бота"), Kind::Plain },
            { QStringLiteral("Не удалось добыть руду"), Kind::Plain }, // no error of the bot
            { QStringLiteral("$Победитель: Вася"), Kind::Plain },
        };
        HistoryView history;
        for (const auto &c : cases) {
            QCOMPARE(HistoryView::kindOf(c.message), c.kind);
            history.post(c.message);
            QCOMPARE(history.shownLineKind(0), c.kind);
            // The mark has two parts in the document: the text colour belongs to the characters of
            // the block's first fragment, the background to the block as a whole.
            const QTextBlock top = history.document()->firstBlock();
            const QTextCharFormat chars = top.begin().fragment().charFormat();
            if (c.kind == Kind::Plain) {
                // No brush at all, rather than a black one, means that a plain line sets no colour
                // of its own and follows the default text colour.
                QCOMPARE(chars.foreground().style(), Qt::NoBrush);
                QCOMPARE(top.blockFormat().background().style(), Qt::NoBrush);
            } else {
                QCOMPARE(chars.foreground().color(), HistoryView::colorOf(c.kind));
                QCOMPARE(top.blockFormat().background().color(), HistoryView::backgroundOf(c.kind));
            }
        }
        // Each kind its own colour, none the plain text's.
        const QList<QColor> colours = { HistoryView::colorOf(Kind::Stop),
            HistoryView::colorOf(Kind::Captcha), HistoryView::colorOf(Kind::Error) };
        QVERIFY(colours[0] != colours[1] && colours[1] != colours[2] && colours[0] != colours[2]);
        // The marks stay with their lines as newer ones come on top.
        for (int i = 0; i < int(std::size(cases)); ++i)
            QCOMPARE(history.shownLineKind(int(std::size(cases)) - 1 - i), cases[i].kind);
    }

    // The same four lines are saved first by calling saveTo() directly, once per position of the
    // switch, and then through the button and its dialog.
    void theSaveWritesTheLinesShownWithThePasswordMasked()
    {
        QTemporaryDir dir;
        HistoryPanel panel;
        panel.show();
        HistoryView *history = panel.view();
        // This line enters the history with the password in clear. The file must still show "***",
        // so masking only what is posted after setSecret() would not be enough.
        history->post(
            QStringLiteral("пароль s3cr3t до маски")); // posted before the secret is known
        history->setSecret(QStringLiteral("s3cr3t"));
        history->post(QStringLiteral("Старт бота"));
        history->post(QStringLiteral("$Руды: 12"));
        history->post(QStringLiteral("Ник «Вася» & <b>"));

        const struct {
            const char *name;
            bool hideDeveloper;
            QStringList written; // messages, newest first
        } cases[] = {
            { "all", false,
                { QStringLiteral("Ник «Вася» & <b>"), QStringLiteral("$Руды: 12"),
                    QStringLiteral("Старт бота"), QStringLiteral("пароль *** до маски") } },
            { "without the developer lines", true,
                { QStringLiteral("Ник «Вася» & <b>"), QStringLiteral("Старт бота"),
                    QStringLiteral("пароль *** до маски") } },
        };
        // The save follows the view: with the switch on, "$Руды: 12" is missing from the file as
        // well, leaving three lines instead of four.
        for (const auto &c : cases) {
            panel.developerSwitch()->setChecked(c.hideDeveloper);
            const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".txt"));
            panel.saveTo(path);
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), c.name);
            const QByteArray bytes = file.readAll();
            // Searched in the raw bytes of the whole file, so the password would be found wherever
            // it stood, not just in the messages compared below.
            QVERIFY(!bytes.contains("s3cr3t"));
            // A text that ends with a break splits into one empty piece at the end: "a\nb\n" gives
            // "a", "b" and "". That piece is taken off before the comparison, and its being empty
            // proves the final break.
            QStringList lines = QString::fromUtf8(bytes).split(u'\n');
            QCOMPARE(lines.takeLast(), QString()); // every line ends with its break
            QCOMPARE(messages(lines), c.written);
            QCOMPARE(lines.first(), history->shownLines().first()); // time and mark as shown
            // In Qt's permission flags 0x0070 is the group and 0x0007 everyone else, so 0 means
            // that neither has any right. A file the group may read would give 0x0040, that is 64.
            QCOMPARE(int(QFileInfo(path).permissions() & 0x0077), 0);
        }

        // Through the button: a dialog without a loop of its own, the file as chosen.
        panel.developerSwitch()->setChecked(false);
        panel.saveButton()->click(); // returns at once
        QFileDialog *dialog = panel.saveDialog();
        // Reaching this line with the dialog still visible shows that the click did not wait for
        // an answer; a dialog run with exec() would hold the test at the click.
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        panel.saveButton()->click(); // a second click raises the same one
        // The same pointer as before: a second click must not put another dialog beside the open
        // one.
        QCOMPARE(panel.saveDialog(), dialog);
        const QString chosen = dir.filePath(QStringLiteral("выбранный.txt"));
        // Stands for the user's choice of a file without driving the dialog's own widgets. The
        // file is opened just below with no event loop turn, so it has to be written by then.
        emit dialog->fileSelected(chosen);
        dialog->close();
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // All four posted lines, each with its own break, because the switch was set back to show
        // the developer lines.
        QCOMPARE(QString::fromUtf8(file.readAll()).count(u'\n'), 4);

        // A file that cannot be written: a box, no loop.
        // (a file where its folder should be: refused also when run as root)
        panel.saveTo(chosen + QStringLiteral("/история.txt"));
        // Found by its object name among the panel's descendants, so the box must keep both that
        // name and the panel as an ancestor.
        auto *box = panel.findChild<QWidget *>(QStringLiteral("HistorySaveError"));
        QVERIFY(box);
        QVERIFY(box->isVisible());
        box->close();
    }

    // The history tab holds the panel; the window's history is its list.
    void theHistoryTabHoldsThePanel()
    {
        test::TestApp testApp;
        testApp.app.start(false);
        MainWindow &window = testApp.app.window();
        // The cast gives null when the tab holds some other kind of widget, so the check below
        // tests the type as well as the presence.
        auto *panel = qobject_cast<HistoryPanel *>(window.tabs()->widget(MainWindow::HistoryTab));
        QVERIFY(panel);
        // The same object, not a copy: what is posted to the window's history is what the panel
        // filters and saves.
        QCOMPARE(panel->view(), window.history());
        QCOMPARE(window.tabs()->tabText(MainWindow::HistoryTab), QStringLiteral("История"));
    }

    // Make the window, count, close it, make it again: the day's totals are there, in the
    // table beside the hourly chart; the file is the account folder's, owner-only.
    void theDaysSurviveARestartOfTheWindow()
    {
        // Declared before both applications, so the folder is removed after they are gone and
        // outlives the restart between them.
        QTemporaryDir dir;
        // Each call makes a fresh setup that names the same files in the folder. The files are
        // thus all that the second application can take over from the first.
        const auto setup = [&dir] {
            return Application::Setup { test::blankPages(),
                dir.filePath(QStringLiteral("Quor.ini")), dir.filePath(QStringLiteral("key")),
                QString(), QString(), dir.path() };
        };
        const QDate today = QDate::currentDate();
        {
            // The inner block is the restart: its end destroys the first application, and the
            // day's totals must be on disk by then.
            Application app(setup());
            app.start(false);
            Statistics &stats = app.window().statsBox()->statistics();
            // Without an amount a call adds one, so these two make 2 wins; with an amount it adds
            // that many, as with the 1234 coins.
            stats.countDay(DayCount::FightsWon);
            stats.countDay(DayCount::FightsWon);
            stats.countDay(DayCount::CoinsWon, 1234);
            stats.countDay(DayCount::OreMetro, 12);
            stats.countDay(DayCount::Patrols);
        }
        const QString path = dir.filePath(DailyStatistics::FileName);
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(int(QFileInfo(path).permissions() & 0x0077), 0);

        // Built on the folder the first application left, so the totals read below can come only
        // from its file.
        Application app(setup());
        app.start(false);
        StatsBox *box = app.window().statsBox();
        // Read before the shift is counted, so these values show purely what came through the
        // restart.
        const DayTotals day = box->statistics().daily()->day(today);
        QCOMPARE(day[DayCount::FightsWon], 2);
        QCOMPARE(day[DayCount::CoinsWon], 1234);
        QCOMPARE(day[DayCount::Patrols], 1);
        box->statistics().countDay(DayCount::Shifts); // counting goes on into the same day

        box->showChart();
        QTableWidget *table = box->chart()->dailyTable();
        QVERIFY(table->isVisible());
        // Everything was counted on one day, which makes a single row.
        QCOMPARE(table->rowCount(), 1);
        // Only the beginning of the cell is compared, so the text may go on after the date.
        QVERIFY(table->item(0, 0)->text().startsWith(today.toString(QStringLiteral("dd.MM.yyyy"))));
        const QStringList columns = OreChart::dailyColumns();
        const auto cell = [&](const QString &column) {
            // Column 0 holds the date, so the first name in dailyColumns(), index 0, stands in
            // table column 1. An unknown name has index -1 and leads to the date cell, where the
            // comparison fails instead of reading past the table.
            return table->item(0, int(columns.indexOf(column)) + 1)->text();
        };
        const QLocale locale;
        QCOMPARE(cell(QStringLiteral("Побед")), QStringLiteral("2"));
        // The table groups digits as the locale does, so the expected text is made with the same
        // locale; a fixed "1234" would fail wherever thousands are separated.
        QCOMPARE(cell(QStringLiteral("Монет получено")), locale.toString(1234));
        QCOMPARE(cell(QStringLiteral("Руда: метро")), QStringLiteral("12"));
        QCOMPARE(cell(QStringLiteral("Патрулей")), QStringLiteral("1"));
        QCOMPARE(cell(QStringLiteral("Смен")), QStringLiteral("1")); // followed while open
        // Defeats were never counted, and the cell must say "0" rather than stay empty.
        QCOMPARE(cell(QStringLiteral("Поражений")), QStringLiteral("0"));
        // The hourly chart is still there beside it.
        QVERIFY(box->chart()->series());
    }

    // A broken file gives a history line in the window and fresh days, and is kept aside.
    void aBrokenFileIsSaidInTheWindowsHistory()
    {
        QTemporaryDir dir;
        QFile broken(dir.filePath(DailyStatistics::FileName));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The file exists and can be read but is not valid JSON, so it is the parsing that fails.
        // It is written and closed before the application is made, which has to find it in this
        // state at its start.
        broken.write("{ not json");
        broken.close();
        Application app(
            Application::Setup { test::blankPages(), dir.filePath(QStringLiteral("Quor.ini")),
                dir.filePath(QStringLiteral("key")), QString(), QString(), dir.path() });
        app.start(false);
        const QString history = app.window().history()->toPlainText();
        QVERIFY2(history.contains(QStringLiteral("Файл статистики по дням")), qPrintable(history));
        // kindOf() is given the message without its time, as in the test of the marks, so the time
        // is cut off first.
        QCOMPARE(HistoryView::kindOf(messages(app.window().history()->lines()).first()),
            HistoryView::Kind::Error);
        // The asterisk stands for an ending that the test leaves open. Exactly one match means
        // that the broken file was set aside once, not lost and not copied repeatedly.
        QCOMPARE(
            QDir(dir.path()).entryList({ QStringLiteral("statistics.json.broken-*") }).size(), 1);
    }
};

} // namespace quor

// Makes the QApplication that the widgets need and runs the slots in the order they are declared.
// The .moc file has to be included after it because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(quor::HistoryAndDaysTest)
#include "HistoryAndDaysTest.moc"
