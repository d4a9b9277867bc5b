/*
 * Puts together the program's window and turns the clicks in it into signals, so that whatever
 * owns the window decides what a command does. The constructor builds the strip, the tabs, the
 * status label and the tray, and only then calls setMakerAddress and setRunning, which need them.
 * From then on state comes in through the setters, and the command buttons are looked up by object
 * name. A tab switch by hand can ask for a save; a flag and the last tab index tell it apart from
 * a switch made by showTab.
 */
#include "MainWindow.h"

#include "AppIcon.h"
#include "HistoryPanel.h"
#include "HistoryView.h"
#include "HtmlCodeFile.h"
#include "ServerAddresses.h"
#include "SettingsNotebook.h"
#include "StatsBox.h"
#include "TrayController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace quor {

namespace {

const QString kVersion = QStringLiteral("4.8");

// An address without a scheme parses as a bare path with no host, so it is shown as given; an
// empty address gives an empty name.
QString siteName(const QString &address)
{
    const QUrl url(address);
    return url.host().isEmpty() ? address : url.host();
}

// The product's name as a picture that opens the maker's site.
class Logo : public QLabel {
public:
    Logo(std::function<void()> onClick, QWidget *parent)
        : QLabel(QStringLiteral("Quor"), parent)
        , m_onClick(std::move(onClick))
    {
        setObjectName(QStringLiteral("Image1"));
        setFixedSize(113, 38);
        setAlignment(Qt::AlignCenter);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("QLabel { color: #c81010; background: #e8e8e8; "
                                     "font: bold 18pt; border: 1px solid #a0a0a0; }"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent *) override { m_onClick(); }

private:
    std::function<void()> m_onClick;
};

// A tooltip decides by itself whether its text is rich text (on some desktops from any of
// its lines); text that could pass for markup is handed over escaped, so it shows as it
// reads.
QString plainToolTip(const QString &text)
{
    const bool markupLike = text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('&'));
    return markupLike ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

} // namespace

MainWindow::MainWindow(const PageViewFactory &views, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TForm1"));
    QFont font;
    font.setFamilies({ QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans") });
    font.setPointSize(8);
    setFont(font);
    resize(984, 503);
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildStrip());
    buildTabs(views);
    layout->addWidget(m_tabs, 1);
    m_column = layout;
    setCentralWidget(central);

    // The status line under the tabs, in sight on every tab. Its text may hold words of
    // the game's pages: plain text. However long, it never widens the window.
    m_statusLine = new QLabel(this);
    m_statusLine->setObjectName(QStringLiteral("StatusLine"));
    m_statusLine->setTextFormat(Qt::PlainText);
    m_statusLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_statusLine->setMinimumWidth(1);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(m_statusLine, 1);

    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(appIcon());
    setWindowIcon(QApplication::windowIcon());
    m_tray = new TrayController(this, QString(), this);
    connect(m_tray, &TrayController::exitRequested, this, &MainWindow::quitRequested);

    // AvgCryInHourTimer: the hourly average of the ore, from the program's start.
    m_hourlyTimer.setInterval(3600 * 1000);
    // m_stats is made in buildStrip, so the strip has to come first. The first tick is 3,600,000
    // ms after construction, not at the next full hour of the clock.
    connect(&m_hourlyTimer, &QTimer::timeout, m_stats, &StatsBox::hourlyTick);
    m_hourlyTimer.start();

    // Until an address is supplied the caption reads "Quor 4.8 - " with nothing after the dash.
    // The call also reaches the tray and the status label, so both must exist by now.
    setMakerAddress(QString());
    setRunning(false);
}

MainWindow::~MainWindow() = default;

QWidget *MainWindow::buildStrip()
{
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("TopStrip"));
    auto *row = new QHBoxLayout(strip);
    m_stripRow = row;
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    row->addWidget(new Logo([this] { openInUserBrowser(m_maker); }, strip));

    // Appends to the row at once, so the order of the calls is the order on screen. The object
    // names are the keys that commandButton and setRunning search by.
    auto add = [&](const char *name, const QString &text) {
        auto *button = new QPushButton(text, strip);
        button->setObjectName(QString::fromLatin1(name));
        row->addWidget(button);
        return button;
    };
    connect(add("button1", QStringLiteral("Старт")), &QPushButton::clicked, this,
        [this] { emit startRequested(RunMode::Full); });
    connect(add("Button2", QStringLiteral("Стоп")), &QPushButton::clicked, this,
        &MainWindow::stopRequested);
    connect(add("Button7", QStringLiteral("Только метро")), &QPushButton::clicked, this,
        [this] { emit startRequested(RunMode::MetroOnly); });
    connect(add("Button9", QStringLiteral("Только шаурб.")), &QPushButton::clicked, this,
        [this] { emit startRequested(RunMode::JobOnly); });
    // The page is fetched at the click: buildTabs has not filled m_pages yet when this connection
    // is made.
    connect(add("BBack", QStringLiteral("Назад")), &QPushButton::clicked, this,
        [this] { page(GameTab)->back(); });
    connect(add("BForward", QStringLiteral("Вперед")), &QPushButton::clicked, this,
        [this] { page(GameTab)->forward(); });
    QPushButton *html = add("Button3", QStringLiteral("Получить HTML-код"));
    html->setVisible(false);
    connect(html, &QPushButton::clicked, this, &MainWindow::saveHtmlCode);

    m_stats = new StatsBox(strip);
    row->addWidget(m_stats, 0, Qt::AlignVCenter);
    // Takes up the spare width, so what addCommand appends later lands at the right edge.
    row->addStretch();
    // The 4 pixels are the row's top and bottom margins of 2 each.
    strip->setFixedHeight(m_stats->height() + 4);
    return strip;
}

void MainWindow::buildTabs(const PageViewFactory &views)
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    for (Tab tab : { MakerTab, GameTab, PartnerTab, ForumTab })
        m_pages[tab] = views(tab, m_tabs);

    m_notebook = new SettingsNotebook(m_tabs);
    auto *historyPanel = new HistoryPanel(m_tabs); // the filter, the "$" switch, the save
    m_history = historyPanel->view();

    auto *partner = new QWidget(m_tabs);
    auto *partnerLayout = new QVBoxLayout(partner);
    partnerLayout->setContentsMargins(0, 0, 0, 0);
    partnerLayout->setSpacing(0);
    m_partnerAddress = new QLineEdit(partner);
    m_partnerAddress->setReadOnly(true);
    m_partnerAddress->setObjectName(QStringLiteral("PartnerAddress"));
    partnerLayout->addWidget(m_partnerAddress);
    partnerLayout->addWidget(m_pages[PartnerTab]->widget(), 1);

    // The tabs go in in the order of the Tab enum, because its values serve as tab indexes below
    // and in openPages: GameTab is 1, PartnerTab is 4. A tab added here needs its enum value at
    // the same place.
    m_tabs->addTab(m_pages[MakerTab]->widget(), QStringLiteral("Tovel"));
    m_tabs->addTab(m_pages[GameTab]->widget(), QStringLiteral("Обзор"));
    m_tabs->addTab(m_notebook, QStringLiteral("Настройки"));
    m_tabs->addTab(historyPanel, QStringLiteral("История"));
    m_tabs->addTab(partner, QString());
    m_tabs->addTab(m_pages[ForumTab]->widget(), QStringLiteral("Форум"));
    m_tabs->setTabVisible(ForumTab, false);

    // Start-up selects the partner's page and the notebook's "Общие" without saving.
    showTab(PartnerTab);
    m_notebook->pages()->setCurrentIndex(0);

    connect(m_notebook, &SettingsNotebook::checkUpdatesRequested, this,
        [this] { openInUserBrowser(m_maker + QStringLiteral("/quor.php")); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Going by hand from tab 4 to tab 1 makes byUser true, and unsaved settings are then
        // announced. Inside showTab the flag is up, so the index is recorded and nothing is
        // emitted.
        const bool byUser = !m_systemSwitch && index != m_currentTab;
        m_currentTab = index;
        if (byUser && m_notebook->hasUnsavedChanges())
            emit saveRequested();
    });
}

// Null for the settings and history tabs, which have no web page. The window keeps the ownership.
PageView *MainWindow::page(Tab tab) const
{
    return m_pages[tab].get();
}

// Searches the whole window at any depth and gives null when nothing matches. Names are
// case-sensitive: "button1" but "Button2". The callers here use the result directly, so a name
// changed in buildStrip has to change with them.
QPushButton *MainWindow::commandButton(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

void MainWindow::setMakerAddress(const QString &makerAddress)
{
    m_maker = makerAddress;
    const QString name = siteName(makerAddress);
    setWindowTitle(QStringLiteral("Quor ") + kVersion + QStringLiteral(" - ") + name);
    m_trayCaption = QStringLiteral("Quor - ") + name;
    updateTrayToolTip();
}

void MainWindow::setStatusLine(const QString &line)
{
    if (m_statusLine->text() == line)
        return;
    m_statusLine->setText(line);
    m_statusLine->setToolTip(plainToolTip(line)); // the whole line where the window cuts it
    updateTrayToolTip();
}

void MainWindow::updateTrayToolTip()
{
    const QString line = m_statusLine->text();
    m_tray->icon()->setToolTip(
        plainToolTip(line.isEmpty() ? m_trayCaption : m_trayCaption + QLatin1Char('\n') + line));
}

void MainWindow::openPages(const QString &game, const QString &maker, const QString &partner)
{
    // An empty address opens nothing (an address not set yet).
    if (!maker.isEmpty()) {
        m_pages[MakerTab]->open(QUrl(ServerAddresses { {}, maker, {} }.makerStartPage()));
        // The path begins with its own slash, so the maker's address is expected without one at
        // the end.
        m_pages[ForumTab]->open(QUrl(maker + QStringLiteral("/forum/")));
    }
    if (!game.isEmpty())
        m_pages[GameTab]->open(QUrl(game));
    if (!partner.isEmpty())
        m_pages[PartnerTab]->open(QUrl(partner));
    // This runs for an empty partner too: the address box is cleared and the tab gets its general
    // name, while a page loaded earlier stays.
    m_partnerAddress->setText(partner);
    m_tabs->setTabText(
        PartnerTab, partner.isEmpty() ? QStringLiteral("Партнёр") : siteName(partner));
}

void MainWindow::addBanner(QWidget *banner)
{
    // Inserting at the tabs' index moves the tabs down by one, so a second banner comes below the
    // first. The layout makes the banner a child of the central widget.
    m_column->insertWidget(m_column->indexOf(m_tabs), banner);
}

void MainWindow::addCommand(QPushButton *button)
{
    m_stripRow->addWidget(button, 0, Qt::AlignVCenter);
    m_extraCommands << button;
    // Copying the state of a start button makes a command added during a run start out disabled.
    button->setEnabled(commandButton(QStringLiteral("button1"))->isEnabled());
}

void MainWindow::setDeveloperMode(bool on)
{
    commandButton(QStringLiteral("Button3"))->setVisible(on);
}

void MainWindow::setRunning(bool running)
{
    for (const char *name : { "button1", "Button7", "Button9", "BBack", "BForward" })
        commandButton(QString::fromLatin1(name))->setEnabled(!running);
    commandButton(QStringLiteral("Button2"))->setEnabled(running);
    for (QPushButton *button : std::as_const(m_extraCommands))
        button->setEnabled(!running);
}

void MainWindow::showTab(int index)
{
    m_systemSwitch = true;
    // currentChanged fires inside this call, so the flag must be up before it and come down only
    // after.
    m_tabs->setCurrentIndex(index);
    // Read back rather than copied from index: an index out of range leaves the tabs where they
    // were.
    m_currentTab = m_tabs->currentIndex();
    m_systemSwitch = false;
}

void MainWindow::openInUserBrowser(const QString &address)
{
    QDesktopServices::openUrl(QUrl(address));
}

void MainWindow::saveHtmlCode()
{
    // Without a source of its own the text is the game page's markup; if that is empty, an empty
    // file is written.
    const QString text = m_pageTextSource ? m_pageTextSource() : page(GameTab)->pageText();
    const QString path = QDir::current().filePath(QStringLiteral("HTMLCode.txt"));
    const QString error = writeHtmlCodeFile(path, text);
    if (error.isEmpty())
        return;
    // Without a loop of its own: a run goes on while the box is open.
    auto *box = new QMessageBox(QMessageBox::Critical, windowTitle(),
        QStringLiteral("Cannot create file \"%1\". %2").arg(path, error), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("HtmlCodeError"));
    box->setTextFormat(Qt::PlainText);
    // open() returns at once, so the box has to free itself when it is closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized())
        return;
    // The event is gone by the time the timer fires, so the old state, such as maximized, is
    // copied out now.
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    // Hide after the state change has been handled, not inside it.
    QTimer::singleShot(0, this, [this, before] {
        // The window may have been restored in the meantime.
        if (isMinimized())
            m_tray->windowMinimized(before);
    });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit quitRequested();
}

} // namespace quor
