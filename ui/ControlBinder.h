#pragma once

#include <QHash>
#include <QObject>

class QComboBox;

namespace quor {

class ControlValues;
class SettingsNotebook;
class SettingsStore;
enum class ControlKind;

// Keeps the notebook's widgets and the settings' control values in step, for every
// option of the option table, by the control's object name: a widget's change (by the
// user or in code) is written to the values; a value changed by load, save or the bot is
// shown in its widget. The "unsaved changes" state of the store drives "Сохранить
// изменения". No option is named here.
class ControlBinder : public QObject {
    Q_OBJECT
public:
    ControlBinder(SettingsNotebook &notebook, ControlValues &values, SettingsStore &store,
        QObject *parent = nullptr);

    // Object names of the table's controls that the notebook lacks or that are of another
    // kind of widget (empty when the notebook and the table agree).
    QStringList mismatches() const { return m_mismatches; }

    // Whether a widget can show a control value of this kind.
    static bool widgetFits(const QWidget *widget, ControlKind kind);

private:
    struct Binding {
        QWidget *widget;
        ControlKind kind;
    };
    void bind(const QString &control, QWidget *widget, ControlKind kind);
    // The combo boxes that store an item index and accept typing.
    void bindTypedItems(QComboBox *combo);
    void widgetChanged(const QString &control);
    void show(const QString &control);

    SettingsNotebook &m_notebook;
    ControlValues &m_values;
    QHash<QString, Binding> m_bindings;
    QStringList m_mismatches;
    bool m_showing = false;
};

} // namespace quor
