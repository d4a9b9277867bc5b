/*
 * Keeps one hash from control name to a variant, which the typed getters and setters share through
 * a single template read and a single write.
 */
#include "ControlValues.h"

namespace quor {

template <typename T> T ControlValues::get(const QString &control, T fallback) const
{
    const auto it = m_values.constFind(control);
    if (it == m_values.cend())
        return fallback;
    // A value stored under another type reads as the fallback: after setText(), index() on the
    // same control gives -1.
    if (const T *value = std::get_if<T>(&*it))
        return *value;
    return fallback;
}

void ControlValues::set(const QString &control, Value value)
{
    const auto it = m_values.find(control);
    if (it == m_values.end()) {
        m_values.emplace(control, std::move(value));
    } else {
        // Variants holding different types are never equal, so going from index 0 to an empty text
        // is stored and signalled as a change.
        if (*it == value)
            return;
        *it = std::move(value);
    }
    emit valueChanged(control);
}

bool ControlValues::checked(const QString &control) const
{
    return get<bool>(control, false);
}

int ControlValues::index(const QString &control) const
{
    return get<int>(control, -1);
}

QString ControlValues::text(const QString &control) const
{
    return get<QString>(control, {});
}

QStringList ControlValues::lines(const QString &control) const
{
    return get<QStringList>(control, {});
}

void ControlValues::setChecked(const QString &control, bool checked)
{
    set(control, checked);
}

void ControlValues::setIndex(const QString &control, int index)
{
    set(control, index);
}

void ControlValues::setText(const QString &control, const QString &text)
{
    set(control, text);
}

void ControlValues::setLines(const QString &control, const QStringList &lines)
{
    set(control, lines);
}

} // namespace quor
