#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace quor {

// The settings notebook as a table: pages of rows, rows of items, side by side. A group
// box or an untitled column is an item that holds rows of its own. The controls of the
// options carry their object names ("<Key>Edit"); the option table binds them by name.
struct LayoutItem {
    enum class Kind { Label, Edit, Check, Combo, Radio, Lines, Track, Button, Group, Column };

    Kind kind = Kind::Label;
    QString name; // object name (controls, buttons, named labels)
    QString text; // caption, label text, group title
    QStringList items;
    int maxLength = 0; // edit boxes: most characters (0: no limit)
    bool digitsOnly = false;
    bool typing = true; // combo boxes: false discards every typed character
    bool password = false;
    bool option = true; // false: a control that is no option (no change tracking)
    int width = 0; // preferred width in pixels (0: from the kind)
    int columns = 1; // radio groups
    std::vector<std::vector<LayoutItem>> rows; // groups and columns
};

using LayoutRow = std::vector<LayoutItem>;

struct LayoutPage {
    QString caption;
    bool scrolls = true;
    std::vector<LayoutRow> rows;
};

// The pages of the notebook, in order.
const std::vector<LayoutPage> &notebookLayout();

} // namespace quor
