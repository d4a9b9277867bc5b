/*
 * Builds the option pages from the layout table, with a page list beside them and a bar of two
 * buttons below. Edits take one path: track() turns the change signal of an option's control into
 * controlEdited(name), which runs markChanged(), and that calls the change handler or else enables
 * the save button. Controls are looked up by object name in m_controls, which the builder fills.
 * Saving, checking for updates, the popup and sound tests and messages to the person leave as
 * signals, for their receivers to carry out.
 */
#include "SettingsNotebook.h"

#include "NotebookBuilder.h"
#include "RadioGroup.h"
#include "fights/TargetLists.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>

namespace quor {

SettingsNotebook::SettingsNotebook(QWidget *parent)
    : QWidget(parent)
    , m_pages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("SettingsNotebook"));
    m_pages->setObjectName(QStringLiteral("PageControl2"));
    NotebookBuilder builder(this);
    for (const LayoutPage &page : notebookLayout())
        m_pages->addTab(builder.buildPage(page), page.caption);
    // Seventeen pages do not fit one row of tabs: their captions stand in a list beside
    // the pages, all in sight at once; the list and the pages select each other.
    m_pages->tabBar()->hide();
    m_pageList = new QListWidget(this);
    m_pageList->setObjectName(QStringLiteral("PageList"));
    for (int i = 0; i < m_pages->count(); ++i)
        m_pageList->addItem(m_pages->tabText(i).trimmed());
    // Rows are added in tab order, so a row number is also a page index; the two connections below
    // pass it on unchanged.
    m_pageList->setCurrentRow(m_pages->currentIndex());
    m_pageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pageList->setFixedWidth(m_pageList->sizeHintForColumn(0) + 2 * m_pageList->frameWidth() + 8);
    connect(m_pageList, &QListWidget::currentRowChanged, m_pages, &QTabWidget::setCurrentIndex);
    // The two connections do not chase each other: setting the row or page that is already current
    // emits no change signal.
    connect(m_pages, &QTabWidget::currentChanged, m_pageList,
        [this](int index) { m_pageList->setCurrentRow(index); });
    // Must come before track() and wireButtons(), which both find their widgets through
    // m_controls.
    m_controls = builder.controls();
    m_optionNames = builder.optionNames();
    for (const QString &name : m_optionNames)
        track(name);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("BottomBar"));
    // Without this a plain child widget does not paint its own background, and the white set in
    // the palette would not show.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Qt::white);
    bar->setPalette(palette);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 4, 8, 4);
    m_updates = new QPushButton(QStringLiteral("Проверить наличие обновлений"), bar);
    m_updates->setObjectName(QStringLiteral("CheckUpdatesButton"));
    m_save = new QPushButton(QStringLiteral("Сохранить изменения"), bar);
    m_save->setObjectName(QStringLiteral("SaveChanges"));
    // Nothing has been edited yet; hasUnsavedChanges() reads this state.
    m_save->setEnabled(false);
    barLayout->addWidget(m_updates);
    barLayout->addStretch();
    barLayout->addWidget(m_save);

    auto *notebook = new QHBoxLayout;
    notebook->setContentsMargins(0, 0, 0, 0);
    notebook->setSpacing(2);
    notebook->addWidget(m_pageList);
    notebook->addWidget(m_pages, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(notebook, 1);
    layout->addWidget(bar);

    // Until a settings store takes over the changed state, every edit marks it here.
    connect(this, &SettingsNotebook::controlEdited, this, &SettingsNotebook::markChanged);
    connect(m_save, &QPushButton::clicked, this, &SettingsNotebook::saveRequested);
    connect(m_updates, &QPushButton::clicked, this, &SettingsNotebook::checkUpdatesRequested);
    wireButtons();
}

// Connects the one control of that name to controlEdited(). An unknown name gives a null pointer,
// which fails every cast, so nothing is connected; the same goes for a control of a type not
// listed here.
void SettingsNotebook::track(const QString &name)
{
    QWidget *control = m_controls.value(name);
    auto changed = [this, name] { emit controlEdited(name); };
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        connect(edit, &QLineEdit::textChanged, this, changed);
    else if (auto *box = qobject_cast<QCheckBox *>(control))
        connect(box, &QCheckBox::toggled, this, changed);
    else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // An editable box reports typed text through editTextChanged and a picked item through
        // currentIndexChanged. One pick may raise both, so receivers of controlEdited() must
        // accept the same name twice in a row.
        connect(combo, &QComboBox::currentIndexChanged, this, changed);
        connect(combo, &QComboBox::editTextChanged, this, changed);
    } else if (auto *radio = qobject_cast<RadioGroup *>(control))
        connect(radio, &RadioGroup::itemIndexChanged, this, changed);
    else if (auto *lines = qobject_cast<QPlainTextEdit *>(control))
        connect(lines, &QPlainTextEdit::textChanged, this, changed);
    else if (auto *slider = qobject_cast<QSlider *>(control))
        connect(slider, &QSlider::valueChanged, this, changed);
}

bool SettingsNotebook::hasUnsavedChanges() const
{
    // The button's state is the only record of unsaved changes in this class, so setSaveEnabled()
    // changes this answer as well.
    return m_save->isEnabled();
}

void SettingsNotebook::markChanged()
{
    if (m_changeHandler)
        m_changeHandler();
    else
        m_save->setEnabled(true);
}

void SettingsNotebook::setSaveEnabled(bool enabled)
{
    m_save->setEnabled(enabled);
}

void SettingsNotebook::markSaved()
{
    m_save->setEnabled(false);
}

// The texts use "\r" as their line break and it is turned into "\n" for the label; "\r\r" thus
// gives an empty line. A name that is not a label is skipped.
void SettingsNotebook::putHelpTexts()
{
    auto set = [this](const char *name, const QString &text) {
        if (auto *label = qobject_cast<QLabel *>(control(QString::fromLatin1(name)))) {
            QString shown = text;
            label->setText(shown.replace(QLatin1Char('\r'), QLatin1Char('\n')));
        }
    };
    set("Label47",
        QStringLiteral("Укажите   ники   игроков,   на    которых\rне нужно нападать (один ник на "
                       "строку).\r\rПример заполенения списков:\r")
            + QStringLiteral("Северный ветер [СВ]\rНочные совы [НС]\rСтарая гвардия "
                             "[СГ]\rЛесные братья [ЛБ]"));
    set("Label54",
        QStringLiteral("Пример заполенения списков:\r")
            + QStringLiteral("Вася_Пупкин\rTiger77\rМаленькая_Фея"));
    set("Label93",
        QStringLiteral("Нападать если сумма характеристик противника\r(без харизмы) меньше вашей "
                       "не менее чем на:"));
}

QString SettingsNotebook::listDateTime(const QDateTime &when) const
{
    if (m_listDateTime)
        return m_listDateTime(when);
    return QLocale::system().toString(when, QLocale::ShortFormat);
}

bool SettingsNotebook::addToBlackList(
    const QString &listName, const QString &text, const QDateTime &now)
{
    auto *list = qobject_cast<QPlainTextEdit *>(control(listName));
    if (!list && !text.contains(QLatin1Char('=')))
        return false;
    const QString old = list ? list->toPlainText() : QString();
    // Splitting an empty string would give one empty line, which would then stay in the list after
    // the first entry is added.
    const QStringList lines = old.isEmpty() ? QStringList() : old.split(QLatin1Char('\n'));
    const std::optional<QStringList> added = TargetLists::withEntryAddedByHand(
        lines, text, now, [this](const QDateTime &when) { return listDateTime(when); });
    // No value means the text was refused: the person gets the message and the list keeps its old
    // text.
    if (!added) {
        emit messageRequested(TargetLists::ForbiddenCharacterMessage);
        return false;
    }
    // Replacing the text raises textChanged, so a list that is tracked as an option marks the
    // settings as changed without a call here.
    list->setPlainText(added->join(QLatin1Char('\n')));
    return true;
}

void SettingsNotebook::wireButtons()
{
    auto button = [this](const char *name) {
        return qobject_cast<QPushButton *>(control(QString::fromLatin1(name)));
    };
    auto field = [this](const char *name) {
        return qobject_cast<QLineEdit *>(control(QString::fromLatin1(name)));
    };
    // Each row ties a button to the field it reads and the list it adds to: a click on "Button12"
    // puts the text of "Edit2" into "BlackListNicks".
    const struct {
        const char *button, *field, *list;
    } adds[] = { { "Button12", "Edit2", "BlackListNicks" },
        { "Button13", "Edit3", "BlackListNicksWithCrystal" },
        { "Button14", "Edit4", "DopBlackList" } };
    for (const auto &add : adds) {
        QLineEdit *input = field(add.field);
        const QString list = QString::fromLatin1(add.list);
        // The field's text and the time are read at the click, not when the button is wired. The
        // result is not used: a refusal has already been reported by message, and the field keeps
        // its text either way.
        connect(button(add.button), &QPushButton::clicked, this, [this, input, list] {
            addToBlackList(list, input->text(), QDateTime::currentDateTime());
        });
    }
    connect(button("Button11"), &QPushButton::clicked, this, [this] {
        qobject_cast<QPlainTextEdit *>(control(QStringLiteral("OKListNotAttack")))->clear();
        // Called directly, so the settings count as changed even if the list is not among the
        // tracked option names.
        markChanged();
    });
    connect(button("TestPopupButton"), &QPushButton::clicked, this,
        &SettingsNotebook::testPopupRequested);
    connect(button("TestAudioFileButton"), &QPushButton::clicked, this,
        &SettingsNotebook::testAudioRequested);
    connect(button("OpenAudioFileButton"), &QPushButton::clicked, this,
        &SettingsNotebook::chooseAudioFile);
    // The parrot purchase is offered by no activity: its group is shown greyed out, so
    // nobody believes it works; it is neither loaded nor saved.
    if (QWidget *parrot = control(QStringLiteral("ParrotGroup")))
        parrot->setEnabled(false);
}

QFileDialog *SettingsNotebook::audioFileDialog() const
{
    return m_audioDialog.data();
}

void SettingsNotebook::chooseAudioFile()
{
    // The dialog does not wait in a loop of its own: a run of the bot goes on while it
    // is open (the bot's waits are event loops below it).
    if (m_audioDialog) {
        // A second press brings the open dialog forward instead of opening another.
        m_audioDialog->raise();
        m_audioDialog->activateWindow();
        return;
    }
    auto *dialog
        = new QFileDialog(this, QString(), QString(), QStringLiteral("Audio files (*.wav *.mp3)"));
    dialog->setObjectName(QStringLiteral("AudioFileDialog"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // The dialog deletes itself once closed, and the QPointer m_audioDialog then becomes null, so
    // the next press makes a new one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        if (path.isEmpty())
            return;
        if (auto *edit = qobject_cast<QLineEdit *>(control(QStringLiteral("AudioFileEdit"))))
            edit->setText(path);
        // Sent after the field is set, so a receiver that reads the field finds the new path. It
        // is also sent when the same file is chosen again, where the field itself reports no
        // change.
        emit audioFileChosen(path);
    });
    m_audioDialog = dialog;
    // open() returns at once; the choice arrives later through fileSelected.
    dialog->open();
}

void SettingsNotebook::showControl(const QString &name)
{
    QWidget *widget = control(name);
    if (!widget)
        return;
    for (int page = 0; page < m_pages->count(); ++page) {
        // The control may sit deep inside group boxes, so the page is found by ancestry, not by
        // direct parent. The page is switched before the focus is set, so the control is in sight
        // when it takes it; the page list follows through currentChanged.
        if (m_pages->widget(page)->isAncestorOf(widget)) {
            m_pages->setCurrentIndex(page);
            break;
        }
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->selectAll();
    else if (auto *text = qobject_cast<QPlainTextEdit *>(widget))
        text->selectAll();
    widget->setFocus(Qt::OtherFocusReason);
}

} // namespace quor
