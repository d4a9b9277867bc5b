/*
 * Copies values both ways between the notebook's widgets and the control values. The constructor
 * binds each option whose widget fits. After that an edit arrives through controlEdited and
 * widgetChanged writes it to the values, while valueChanged leads to show, which writes the
 * widget. The flag m_showing is set while show runs, so the signals the widget sends then are not
 * taken for edits.
 */
#include "ControlBinder.h"

#include "NotebookBuilder.h"

#include "RadioGroup.h"
#include "SettingsNotebook.h"
#include "settings/ControlValues.h"
#include "settings/OptionTable.h"
#include "settings/SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

namespace quor {

namespace {

// Splits the text into lines: "a\nb\n" gives a and b, while "a\n\n" gives a and one empty line, as
// a single final break is dropped.
QStringList linesOf(const QPlainTextEdit *edit)
{
    const QString text = edit->toPlainText();
    // Splitting an empty text would give one empty line instead of none.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) // a final line break makes no empty last line
        lines.removeLast();
    return lines;
}

} // namespace

// The static casts in widgetChanged and show rely on this check, so a new kind needs a matching
// case in all three. A null widget fits nothing.
bool ControlBinder::widgetFits(const QWidget *widget, ControlKind kind)
{
    switch (kind) {
    case ControlKind::CheckBox:
        return qobject_cast<const QCheckBox *>(widget);
    case ControlKind::RadioGroup:
        return qobject_cast<const RadioGroup *>(widget);
    case ControlKind::ComboIndex:
    case ControlKind::ComboText:
        return qobject_cast<const QComboBox *>(widget);
    case ControlKind::EditText:
        return qobject_cast<const QLineEdit *>(widget);
    case ControlKind::TrackBar:
        return qobject_cast<const QSlider *>(widget);
    case ControlKind::TextLines:
        return qobject_cast<const QPlainTextEdit *>(widget);
    }
    return false;
}

ControlBinder::ControlBinder(
    SettingsNotebook &notebook, ControlValues &values, SettingsStore &store, QObject *parent)
    : QObject(parent)
    , m_notebook(notebook)
    , m_values(values)
{
    for (const OptionSpec &option : options()) {
        const QString control = option.controlString();
        QWidget *widget = notebook.control(control);
        // A control that fails here stays unbound: it is listed in the mismatches, and show
        // ignores its values.
        if (!widget || !widgetFits(widget, option.kind)) {
            m_mismatches.append(control);
            continue;
        }
        bind(control, widget, option.kind);
    }

    // The store owns the "unsaved changes" state from now on.
    disconnect(
        &notebook, &SettingsNotebook::controlEdited, &notebook, &SettingsNotebook::markChanged);
    connect(&notebook, &SettingsNotebook::controlEdited, this, [this](const QString &control) {
        if (m_bindings.contains(control))
            widgetChanged(control);
        else
            m_notebook.markChanged(); // a control without an option (the parrot's)
    });
    notebook.setChangeHandler([&store] { store.markChanged(); });
    // Connected after the loop, so values that bind takes from the widgets are not shown back to
    // them.
    connect(&values, &ControlValues::valueChanged, this, &ControlBinder::show);
    connect(&store, &SettingsStore::unsavedChangesChanged, &notebook,
        &SettingsNotebook::setSaveEnabled);
    // The signal does not repeat a state reached earlier, so the present one is passed on once by
    // hand.
    notebook.setSaveEnabled(store.hasUnsavedChanges());
}

void ControlBinder::bind(const QString &control, QWidget *widget, ControlKind kind)
{
    // Must come first: show and widgetChanged both look the control up here. Without the entry
    // show would do nothing and widgetChanged would get a null widget.
    m_bindings.insert(control, { widget, kind });
    // The kind is tested before combo is used, because combo is null for widgets of other classes.
    if (auto *combo = qobject_cast<QComboBox *>(widget);
        kind == ControlKind::ComboIndex && combo->isEditable() && !combo->lineEdit()->isReadOnly())
        bindTypedItems(combo);
    if (!m_values.contains(control))
        widgetChanged(control); // the store starts from what the widget shows
    else
        show(control);
}

void ControlBinder::bindTypedItems(QComboBox *combo)
{
    // A typed item name (letter case and outer blanks aside) selects that item, which
    // is a change like a choice from the list.
    connect(combo, &QComboBox::editTextChanged, this, [this, combo](const QString &text) {
        // Text set by show is not typing.
        if (m_showing)
            return;
        // Gives -1 when no item has this name; the selection then stays as it was while the user
        // types on.
        const int item = combo->findText(text.trimmed(), Qt::MatchFixedString);
        if (item >= 0 && item != combo->currentIndex()) {
            // Keep what is being typed, with its cursor and the completer's selection.
            QLineEdit *line = combo->lineEdit();
            // Selecting an item puts the item's own text into the line, so text, cursor and
            // selection are read first and restored afterwards. Blocking the line keeps these
            // steps from coming back as editTextChanged; the combo itself is not blocked and still
            // reports its new index.
            const QSignalBlocker noEcho(line);
            const int cursor = line->cursorPosition();
            const int selectionStart = line->selectionStart();
            const int selected = int(line->selectedText().size());
            combo->setCurrentIndex(item);
            line->setText(text);
            // The start is -1 when nothing is selected. If the completer has extended "te" to
            // "text", start 2 and length 2 mark "xt" again. Setting the cursor after that would
            // drop the selection, hence one or the other.
            if (selectionStart >= 0)
                line->setSelection(selectionStart, selected);
            else
                line->setCursorPosition(cursor);
        }
    });
    // Text that names no item does not stay on screen as if it were the value: leaving
    // the box shows the selected item again.
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [combo] {
        // With no item selected the index is -1 and the text empty, so the box is cleared.
        const QString shown = combo->itemText(combo->currentIndex());
        if (combo->currentText() != shown)
            combo->setEditText(shown);
    });
}

// Writes the widget's present value to the control values. The control must be bound already.
void ControlBinder::widgetChanged(const QString &control)
{
    // A widget may not be able to show a value exactly: a slider that ends at 10 shows 20 as 10.
    // Without this check the 10 would be written back over the 20.
    if (m_showing)
        return;
    const Binding binding = m_bindings.value(control);
    QWidget *widget = binding.widget;
    switch (binding.kind) {
    case ControlKind::CheckBox:
        m_values.setChecked(control, static_cast<QCheckBox *>(widget)->isChecked());
        break;
    case ControlKind::RadioGroup:
        m_values.setIndex(control, static_cast<RadioGroup *>(widget)->itemIndex());
        break;
    case ControlKind::ComboIndex:
        m_values.setIndex(control, static_cast<QComboBox *>(widget)->currentIndex());
        break;
    case ControlKind::ComboText:
        m_values.setText(control, static_cast<QComboBox *>(widget)->currentText());
        break;
    case ControlKind::EditText:
        m_values.setText(control, static_cast<QLineEdit *>(widget)->text());
        break;
    case ControlKind::TrackBar:
        m_values.setIndex(control, static_cast<QSlider *>(widget)->value());
        break;
    case ControlKind::TextLines:
        m_values.setLines(control, linesOf(static_cast<QPlainTextEdit *>(widget)));
        break;
    }
}

void ControlBinder::show(const QString &control)
{
    const auto it = m_bindings.constFind(control);
    // Values without a bound widget end here.
    if (it == m_bindings.cend())
        return;
    QWidget *widget = it->widget;
    // Each path has to reach the reset at the end. A return inside the switch would leave the flag
    // set, and later edits would be ignored.
    m_showing = true;
    switch (it->kind) {
    case ControlKind::CheckBox:
        static_cast<QCheckBox *>(widget)->setChecked(m_values.checked(control));
        break;
    case ControlKind::RadioGroup:
        static_cast<RadioGroup *>(widget)->setItemIndex(m_values.index(control));
        break;
    case ControlKind::ComboIndex:
        static_cast<QComboBox *>(widget)->setCurrentIndex(m_values.index(control));
        break;
    case ControlKind::ComboText: {
        auto *combo = static_cast<QComboBox *>(widget);
        const QString text = m_values.text(control);
        const int item = combo->findText(text);
        // A combo without an edit line ignores setEditText, so there choosing the item is what
        // shows the value.
        if (item >= 0)
            combo->setCurrentIndex(item);
        combo->setEditText(text); // a value that is no item shows as it is
        break;
    }
    case ControlKind::EditText: {
        auto *edit = static_cast<QLineEdit *>(widget);
        const QString text = m_values.text(control);
        // The typing limit does not cut a value shown whole ("123" in a box of two).
        const int limit = edit->property(kTypingLimit).toInt();
        // Has to precede setText, which cuts to the maximum length. With a limit of 2, "123"
        // raises the maximum to 3, and a later "5" brings it back to 2. A missing property reads
        // as 0 and changes nothing.
        if (limit > 0)
            edit->setMaxLength(std::max(limit, int(text.size())));
        // Setting the text moves the cursor to the end, so a box that already shows the value is
        // left alone.
        if (edit->text() != text)
            edit->setText(text);
        break;
    }
    case ControlKind::TrackBar:
        static_cast<QSlider *>(widget)->setValue(m_values.index(control));
        break;
    case ControlKind::TextLines: {
        auto *edit = static_cast<QPlainTextEdit *>(widget);
        const QStringList lines = m_values.lines(control);
        // Compares lines, not raw text: a line break just typed at the end makes no new line, and
        // replacing the text would remove it and reset the cursor.
        if (linesOf(edit) != lines)
            edit->setPlainText(lines.join(QLatin1Char('\n')));
        break;
    }
    }
    m_showing = false;
}

} // namespace quor
