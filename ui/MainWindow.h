#pragma once

#include "PageView.h"

#include <QMainWindow>
#include <QTimer>
#include <QUrl>

#include <memory>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace quor {

class HistoryView;
class SettingsNotebook;
class StatsBox;
class TrayController;

// The one window: the command strip with the statistics box on top, and the tabs —
// the maker's site, the game ("Обзор"), the settings notebook, the history, the partner's
// site and the hidden forum page. It knows nothing of the bot: its commands are signals,
// and the application wires them to the bot and the settings.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    enum Tab { MakerTab, GameTab, SettingsTab, HistoryTab, PartnerTab, ForumTab };
    enum class RunMode { Full, MetroOnly, JobOnly };

    explicit MainWindow(const PageViewFactory &views, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The maker's site address gives the caption and the tray's tooltip.
    void setMakerAddress(const QString &makerAddress);
    // Opens the four pages: the maker's page, the game, the forum and the partner.
    void openPages(const QString &game, const QString &maker, const QString &partner);
    // A bar of its own between the command strip and the tabs (the first run's banner).
    void addBanner(QWidget *banner);
    // One more command at the strip's far end, after the statistics box; it is disabled
    // while a run lasts, as the start commands are.
    void addCommand(QPushButton *button);
    // The developer command is shown or not at start-up only.
    void setDeveloperMode(bool on);

    // Run state of the buttons: running disables the start commands, Back and Forward and
    // enables Stop; idle the other way round.
    void setRunning(bool running);
    // A tab switch that the system makes (no save).
    void showTab(int index);
    // What the bot is doing now, one line below the tabs and in the tray's tooltip under
    // the caption (plain text; empty: nothing shown).
    void setStatusLine(const QString &line);
    QLabel *statusLine() const { return m_statusLine; }

    SettingsNotebook *notebook() const { return m_notebook; }
    HistoryView *history() const { return m_history; }
    StatsBox *statsBox() const { return m_stats; }
    TrayController *tray() const { return m_tray; }
    QTabWidget *tabs() const { return m_tabs; }
    PageView *page(Tab tab) const;
    QPushButton *commandButton(const QString &objectName) const;
    QString makerAddress() const { return m_maker; }

    // The developer command's work: the page text to "HTMLCode.txt" in the current folder.
    // Errors show a message box. The text comes from pageTextSource when set.
    void saveHtmlCode();
    void setPageTextSource(std::function<QString()> source)
    {
        m_pageTextSource = std::move(source);
    }

signals:
    void startRequested(quor::MainWindow::RunMode mode);
    void stopRequested();
    // The user left one top-level tab for another while the settings held unsaved changes.
    void saveRequested();
    // Closing the window or "Выход": the program ends at once, without saving.
    void quitRequested();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildStrip();
    void buildTabs(const PageViewFactory &views);
    void openInUserBrowser(const QString &address);
    void updateTrayToolTip();

    QTabWidget *m_tabs = nullptr;
    QVBoxLayout *m_column = nullptr; // the strip, the banners, the tabs
    QHBoxLayout *m_stripRow = nullptr;
    QList<QPushButton *> m_extraCommands;
    SettingsNotebook *m_notebook = nullptr;
    HistoryView *m_history = nullptr;
    StatsBox *m_stats = nullptr;
    TrayController *m_tray = nullptr;
    QLineEdit *m_partnerAddress = nullptr;
    QLabel *m_statusLine = nullptr;
    std::unique_ptr<PageView> m_pages[6];
    QTimer m_hourlyTimer;
    QString m_maker;
    QString m_trayCaption; // the tooltip's first line: "Quor - <maker's site>"
    bool m_systemSwitch = false;
    int m_currentTab = 0;
    std::function<QString()> m_pageTextSource;
};

} // namespace quor
