#pragma once

#include "NotebookLayout.h"

#include <QHash>
#include <QStringList>

class QBoxLayout;
class QHBoxLayout;
class QObject;
class QWidget;

namespace quor {

// The dynamic property of an edit box that holds its typing limit (most characters).
inline constexpr char kTypingLimit[] = "typingLimit";

// Makes the widgets of the notebook's pages from the layout table: every control gets
// its object name, its limits (most characters, digits only, combos that refuse typing)
// and its items.
class NotebookBuilder {
public:
    // The key filter of the combos that refuse typing lives as long as `owner`.
    explicit NotebookBuilder(QObject *owner);

    QWidget *buildPage(const LayoutPage &page);

    // Every named widget by object name.
    const QHash<QString, QWidget *> &controls() const { return m_controls; }
    // The object names of the controls of options, in layout order.
    const QStringList &optionNames() const { return m_optionNames; }

private:
    // The rows of a group box or column, their plain controls in shared columns.
    void addRows(QBoxLayout *into, const std::vector<LayoutRow> &rows, QWidget *parent);
    void addRow(QBoxLayout *into, const LayoutRow &row, QWidget *parent);
    void addRowTo(QHBoxLayout *line, const LayoutRow &row, QWidget *parent);
    QWidget *buildItem(const LayoutItem &item, QWidget *parent);

    QObject *m_keyFilter;
    QHash<QString, QWidget *> m_controls;
    QStringList m_optionNames;
};

} // namespace quor
