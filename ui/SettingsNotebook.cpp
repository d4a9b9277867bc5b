#include "SettingsNotebook.h"

#include "RadioGroup.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>

namespace quor {

namespace {

// Discards every typed character of a combo box whose value is chosen from its list;
// the arrow keys and the mouse still choose.
class TypingFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!key->text().isEmpty() && key->text().at(0).isPrint())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

int editWidth(const LayoutItem &item)
{
    if (item.width > 0)
        return item.width;
    if (item.maxLength > 0)
        return 14 + 9 * std::max(item.maxLength, 3);
    return 160;
}

} // namespace

SettingsNotebook::SettingsNotebook(QWidget *parent)
    : QWidget(parent)
    , m_pages(new QTabWidget(this))
    , m_keyFilter(new TypingFilter(this))
{
    setObjectName(QStringLiteral("SettingsNotebook"));
    m_pages->setObjectName(QStringLiteral("PageControl2"));
    for (const LayoutPage &page : notebookLayout())
        m_pages->addTab(buildPage(page), page.caption);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("BottomBar"));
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
    m_save->setEnabled(false);
    barLayout->addWidget(m_updates);
    barLayout->addStretch();
    barLayout->addWidget(m_save);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pages, 1);
    layout->addWidget(bar);

    // Until a settings store takes over the changed state, every edit marks it here.
    connect(this, &SettingsNotebook::controlEdited, this, &SettingsNotebook::markChanged);
    connect(m_save, &QPushButton::clicked, this, &SettingsNotebook::saveRequested);
    connect(m_updates, &QPushButton::clicked, this, &SettingsNotebook::checkUpdatesRequested);
    wireButtons();
}

QWidget *SettingsNotebook::buildPage(const LayoutPage &page)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 6, 6, 6);
    for (const LayoutRow &row : page.rows)
        addRow(layout, row, content);
    layout->addStretch();
    if (!page.scrolls)
        return content;
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

void SettingsNotebook::addRow(QBoxLayout *into, const LayoutRow &row, QWidget *parent)
{
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    bool hasBox = false;
    for (const LayoutItem &item : row) {
        QWidget *widget = buildItem(item, parent);
        const bool box = item.kind == LayoutItem::Kind::Group
            || item.kind == LayoutItem::Kind::Column || item.kind == LayoutItem::Kind::Radio;
        hasBox = hasBox || box;
        line->addWidget(widget, 0, box ? Qt::AlignTop : Qt::AlignVCenter);
    }
    line->addStretch();
    into->addLayout(line);
    Q_UNUSED(hasBox);
}

QWidget *SettingsNotebook::buildItem(const LayoutItem &item, QWidget *parent)
{
    using Kind = LayoutItem::Kind;
    QWidget *widget = nullptr;
    switch (item.kind) {
    case Kind::Label: {
        auto *label = new QLabel(item.text, parent);
        label->setTextFormat(Qt::PlainText);
        if (item.width > 0)
            label->setMinimumWidth(item.width);
        widget = label;
        break;
    }
    case Kind::Edit: {
        auto *edit = new QLineEdit(parent);
        if (item.maxLength > 0)
            edit->setMaxLength(item.maxLength);
        if (item.digitsOnly)
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), edit));
        if (item.password)
            edit->setEchoMode(QLineEdit::Password);
        edit->setFixedWidth(editWidth(item));
        widget = edit;
        break;
    }
    case Kind::Check:
        widget = new QCheckBox(item.text, parent);
        break;
    case Kind::Combo: {
        auto *combo = new QComboBox(parent);
        combo->addItems(item.items);
        // Every combo box shows its value as text (a loaded value that is no item too);
        // those that refuse typing drop every typed character.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(16);
        if (!item.typing) {
            combo->lineEdit()->setReadOnly(true);
            combo->installEventFilter(m_keyFilter);
            combo->lineEdit()->installEventFilter(m_keyFilter);
        }
        if (item.width > 0)
            combo->setFixedWidth(item.width);
        else
            combo->setMinimumWidth(70);
        widget = combo;
        break;
    }
    case Kind::Radio:
        widget = new RadioGroup(item.text, item.items, item.columns, parent);
        break;
    case Kind::Lines: {
        auto *lines = new QPlainTextEdit(parent);
        lines->setLineWrapMode(QPlainTextEdit::NoWrap);
        lines->setMinimumSize(200, 180);
        widget = lines;
        break;
    }
    case Kind::Track: {
        auto *slider = new QSlider(Qt::Horizontal, parent);
        slider->setRange(0, 255);
        slider->setTickPosition(QSlider::NoTicks);
        slider->setFixedWidth(260);
        widget = slider;
        break;
    }
    case Kind::Button:
        widget = new QPushButton(item.text, parent);
        break;
    case Kind::Group:
    case Kind::Column: {
        QWidget *box
            = item.kind == Kind::Group ? new QGroupBox(item.text, parent) : new QWidget(parent);
        auto *layout = new QVBoxLayout(box);
        if (item.kind == Kind::Column)
            layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        for (const LayoutRow &row : item.rows)
            addRow(layout, row, box);
        layout->addStretch();
        widget = box;
        break;
    }
    }
    if (!item.name.isEmpty()) {
        widget->setObjectName(item.name);
        m_controls.insert(item.name, widget);
    }
    if (item.option && !item.name.isEmpty() && item.kind != Kind::Label && item.kind != Kind::Group
        && item.kind != Kind::Column && item.kind != Kind::Button)
        track(widget, item);
    return widget;
}

void SettingsNotebook::track(QWidget *control, const LayoutItem &item)
{
    m_optionNames.append(item.name);
    const QString name = item.name;
    auto changed = [this, name] { emit controlEdited(name); };
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        connect(edit, &QLineEdit::textChanged, this, changed);
    else if (auto *box = qobject_cast<QCheckBox *>(control))
        connect(box, &QCheckBox::toggled, this, changed);
    else if (auto *combo = qobject_cast<QComboBox *>(control)) {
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

QString SettingsNotebook::listDateTime(const QDateTime &when)
{
    return QLocale::system().toString(when, QLocale::ShortFormat);
}

bool SettingsNotebook::addToBlackList(
    const QString &listName, const QString &text, const QDateTime &now)
{
    if (text.contains(QLatin1Char('='))) {
        emit messageRequested(QStringLiteral("Запрещенный символ \"=\""));
        return false;
    }
    auto *list = qobject_cast<QPlainTextEdit *>(control(listName));
    if (!list)
        return false;
    const QString line = text + QLatin1Char('=') + listDateTime(now.addSecs(-200 * 60));
    const QString old = list->toPlainText();
    list->setPlainText(old.isEmpty() ? line : line + QLatin1Char('\n') + old);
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
    const struct {
        const char *button, *field, *list;
    } adds[] = { { "Button12", "Edit2", "BlackListNicks" },
        { "Button13", "Edit3", "BlackListNicksWithCrystal" },
        { "Button14", "Edit4", "DopBlackList" } };
    for (const auto &add : adds) {
        QLineEdit *input = field(add.field);
        const QString list = QString::fromLatin1(add.list);
        connect(button(add.button), &QPushButton::clicked, this, [this, input, list] {
            addToBlackList(list, input->text(), QDateTime::currentDateTime());
        });
    }
    connect(button("Button11"), &QPushButton::clicked, this, [this] {
        qobject_cast<QPlainTextEdit *>(control(QStringLiteral("OKListNotAttack")))->clear();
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

void SettingsNotebook::chooseAudioFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(), QStringLiteral("Audio files (*.wav *.mp3)"));
    if (path.isEmpty())
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(control(QStringLiteral("AudioFileEdit"))))
        edit->setText(path);
    emit audioFileChosen(path);
}

} // namespace quor
