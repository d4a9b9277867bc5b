/*
 * Turns the pages, rows and items of the layout table into Qt widgets and records the named ones
 * for lookup. Control runs from buildPage through addRow and addRowTo to buildItem; for a group or
 * column buildItem calls addRows, which comes back to buildItem, so nesting in the table becomes
 * nesting of widgets. The control map and the option name list grow with each page built and are
 * not cleared here, so they are complete only after the last buildPage call.
 */
#include "NotebookBuilder.h"

#include "RadioGroup.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSlider>

#include <algorithm>

namespace quor {

namespace {

// Discards every typed character of a combo box whose value is chosen from its list;
// the arrow keys and the mouse still choose.
class TypingFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key press. Arrows, Enter and Tab carry no text or a control
    // character, so they fall through to the default handling; a space counts as printable and is
    // dropped.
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

// Items that hold rows or lines of their own: a row with one of them is laid out by
// itself rather than in the box's columns.
bool isBox(const LayoutItem &item)
{
    using Kind = LayoutItem::Kind;
    return item.kind == Kind::Group || item.kind == Kind::Column || item.kind == Kind::Radio
        || item.kind == Kind::Lines;
}

// A row of label, edit and label goes into the shared columns; a lone check box or a row with a
// group does not, so its width cannot stretch a column.
bool inColumns(const LayoutRow &row)
{
    return row.size() > 1 && std::none_of(row.begin(), row.end(), isBox);
}

int editWidth(const LayoutItem &item)
{
    // An explicit width wins. Otherwise a limit of 5 characters gives 14 + 9 * 5 = 59 pixels, a
    // limit of 2 is widened as if it were 3 and gives 41, and no limit gives 160.
    if (item.width > 0)
        return item.width;
    if (item.maxLength > 0)
        return 14 + 9 * std::max(item.maxLength, 3);
    return 160;
}

} // namespace

// The filter belongs to `owner` and not to the builder, because the combo boxes go on using it
// after the builder is gone.
NotebookBuilder::NotebookBuilder(QObject *owner)
    : m_keyFilter(new TypingFilter(owner))
{ }

// The returned widget has no parent, so the caller must take ownership. Top-level rows go through
// addRow, each in a line of its own, and share no columns.
QWidget *NotebookBuilder::buildPage(const LayoutPage &page)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("PageContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 6, 6, 6);
    for (const LayoutRow &row : page.rows)
        addRow(layout, row, content);
    layout->addStretch();
    // Every page has the same background, the scrolling ones' viewport's.
    content->setAutoFillBackground(true);
    content->setBackgroundRole(QPalette::Window);
    if (!page.scrolls)
        return content;
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    // Lets the content grow with the viewport; at a fixed size the trailing stretches would have
    // no spare room to take up.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

void NotebookBuilder::addRows(QBoxLayout *into, const std::vector<LayoutRow> &rows, QWidget *parent)
{
    // The rows of plain controls share columns, so that the controls after their labels
    // and check boxes line up; rows with boxes, and one-item rows, span them all.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int columns = 1;
    for (const LayoutRow &row : rows) {
        if (inColumns(row))
            columns = std::max(columns, int(row.size()));
    }
    for (int r = 0; r < int(rows.size()); ++r) {
        const LayoutRow &row = rows[std::size_t(r)];
        if (!inColumns(row)) {
            auto *line = new QHBoxLayout;
            addRowTo(line, row, parent);
            grid->addLayout(line, r, 0, 1, columns + 1);
            continue;
        }
        for (int i = 0; i < int(row.size()); ++i)
            grid->addWidget(
                buildItem(row[std::size_t(i)], parent), r, i, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The column after the last used one takes the spare width. If the widest plain row has 5
    // controls, they fill columns 0 to 4, column 5 stretches, and box rows span all 6.
    grid->setColumnStretch(columns, 1);
    into->addLayout(grid);
}

void NotebookBuilder::addRow(QBoxLayout *into, const LayoutRow &row, QWidget *parent)
{
    auto *line = new QHBoxLayout;
    addRowTo(line, row, parent);
    into->addLayout(line);
}

void NotebookBuilder::addRowTo(QHBoxLayout *line, const LayoutRow &row, QWidget *parent)
{
    line->setSpacing(6);
    for (const LayoutItem &item : row) {
        QWidget *widget = buildItem(item, parent);
        // Neighbouring boxes of unequal height line up at their tops. A Lines item is a box for
        // isBox but is centred here.
        const bool box = item.kind == LayoutItem::Kind::Group
            || item.kind == LayoutItem::Kind::Column || item.kind == LayoutItem::Kind::Radio;
        line->addWidget(widget, 0, box ? Qt::AlignTop : Qt::AlignVCenter);
    }
    line->addStretch();
}

QWidget *NotebookBuilder::buildItem(const LayoutItem &item, QWidget *parent)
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
        if (item.maxLength > 0) {
            edit->setMaxLength(item.maxLength);
            // The limit is for typing: a value shown in code may be longer (see
            // ControlBinder), and typing never makes it longer than the limit.
            edit->setProperty(kTypingLimit, item.maxLength);
            // textEdited fires for user edits only, not for setText. With a limit of 5 and a
            // loaded value of 8 characters, deleting two lowers the maximum to 6; once the text
            // has 4 characters it settles at 5.
            QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, limit = item.maxLength] {
                edit->setMaxLength(std::max(limit, int(edit->text().size())));
            });
        }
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
            // Read-only also stops pasting and deleting, while code can still show a text that is
            // not in the list.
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
        addRows(layout, item.rows, box);
        layout->addStretch();
        widget = box;
        break;
    }
    }
    // Names must be unique over all pages: a second widget with the same name would replace the
    // first in the map.
    if (!item.name.isEmpty()) {
        widget->setObjectName(item.name);
        m_controls.insert(item.name, widget);
    }
    // Labels, groups, columns and buttons hold no value to save, so they stay out of the option
    // names whatever their `option` flag says.
    if (item.option && !item.name.isEmpty() && item.kind != Kind::Label && item.kind != Kind::Group
        && item.kind != Kind::Column && item.kind != Kind::Button)
        m_optionNames.append(item.name);
    return widget;
}

} // namespace quor
