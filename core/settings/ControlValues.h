#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <variant>

namespace quor {

// The values of the settings notebook's controls, keyed by control object name: checked
// state (check boxes), item index (radio groups, combo boxes), text (edit boxes, typed
// combo boxes), lines (the lists) and position (track bars). Loading and saving the
// settings file work on this store; the window keeps its widgets and this store in step
// (it sets values here on user edits and shows what `valueChanged` reports), headless
// runs and tests use the store alone. The target lists and PatrolRegion are read from here
// by their users at the moment of use.
//
// Every change, made by the user or in code, emits `valueChanged`: the settings store
// counts it as an unsaved edit. Setting a control to the value it already has is no change.
class ControlValues : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool checked(const QString &control) const;
    int index(const QString &control) const; // item index or track-bar position; -1 if unset
    QString text(const QString &control) const;
    QStringList lines(const QString &control) const;

    void setChecked(const QString &control, bool checked);
    void setIndex(const QString &control, int index);
    void setText(const QString &control, const QString &text);
    void setLines(const QString &control, const QStringList &lines);

    bool contains(const QString &control) const { return m_values.contains(control); }

signals:
    void valueChanged(const QString &control);

private:
    using Value = std::variant<bool, int, QString, QStringList>;
    template <typename T> T get(const QString &control, T fallback) const;
    void set(const QString &control, Value value);

    QHash<QString, Value> m_values;
};

} // namespace quor
