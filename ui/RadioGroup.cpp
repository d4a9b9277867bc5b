/*
 * Arranges radio buttons in a grid and reports the checked one by its index, which is also its id
 * in the button group.
 */
#include "RadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

namespace quor {

RadioGroup::RadioGroup(const QString &title, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(title, parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(2);
    // Rounds up, and the items fill column by column: 5 items in 2 columns give 3 rows, so item 3
    // starts the second column.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        m_group.addButton(button, i);
        grid->addWidget(button, i % rows, i / rows);
    }
    connect(&m_group, &QButtonGroup::idClicked, this, &RadioGroup::itemIndexChanged);
}

int RadioGroup::itemIndex() const
{
    return m_group.checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    QAbstractButton *button = m_group.button(index);
    if (button) {
        button->setChecked(true);
    } else if (QAbstractButton *checked = m_group.checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // that one step.
        m_group.setExclusive(false);
        checked->setChecked(false);
        m_group.setExclusive(true);
    }
    emit itemIndexChanged(itemIndex());
}

} // namespace quor
